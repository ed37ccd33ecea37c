#include "app/osdsender.h"

#include "app/applog.h"
#include "platform/poolhandover.h"
#include "platform/timers.h"
#include "storage/paths.h"
#include "storage/settings.h"

#include <QFileInfo>
#include <QProcess>

namespace {

bool startDetachedProgram(const QString& program)
{
    return QProcess::startDetached(program, QStringList());
}

OSDMessage noticeFor(const QString& text)
{
    const QColor colour = themeColor(readThemeColorId());
    return makeOsdNotice(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())),
                         osdColorRef(colour.red(), colour.green(), colour.blue()));
}

}  // namespace

OsdSender::OsdSender(QObject* parent) : QObject(parent), m_starter(startDetachedProgram)
{
    m_worker.setMaxThreadCount(1);
}

OsdSender::~OsdSender()
{
    // A send still on its way ends within the answer timeout; its result is not wanted any more.
    m_worker.waitForDone();
}

void OsdSender::setStarterForTest(Starter starter)
{
    m_starter = starter ? std::move(starter) : Starter(startDetachedProgram);
}

QString OsdSender::osdProgramPath()
{
    return appDirPath() + QStringLiteral("/OSD");
}

void OsdSender::showOsd(const QString& text)
{
    const OSDMessage message = noticeFor(text);
    if (m_current) {
        m_next = message;  // replaces a notice that was waiting already
        return;
    }
    begin(message);
}

void OsdSender::begin(const OSDMessage& message)
{
    m_current = message;
    m_starts = 0;
    // The runtime directory comes from the environment, which only the GUI thread reads.
    m_socketPath = osdSocketPath();
    attemptSend();
}

void OsdSender::attemptSend()
{
    const OSDMessage message = *m_current;
    const std::string path = m_socketPath;
    const int timeoutMs = m_answerTimeoutMs;
    // The destructor waits for the worker, so `this` outlives every job; a result that arrives
    // after the destructor began is dropped with the mailbox.
    startPoolJob(m_worker, [this, message, path, timeoutMs] {
        const OsdSendResult result = sendOsdMessage(message, path, timeoutMs);
        m_toGui.post([this, result] { onSendResult(result); });
    });
}

void OsdSender::onSendResult(OsdSendResult result)
{
    if (result != OsdSendResult::NotRunning) {
        if (result != OsdSendResult::Answered)
            qCDebug(lcApp) << "OSD notice not delivered:" << osdSendResultName(result);
        finish(result);
        return;
    }
    if (m_starts >= kMaxStarts) {
        qCDebug(lcApp) << "OSD notice dropped: no OSD listening after" << m_starts << "starts";
        finish(result);
        return;
    }
    const QString program = osdProgramPath();
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) {
        qCDebug(lcApp) << "OSD notice dropped: no OSD program at" << program;
        finish(result);
        return;
    }
    startOsd(program);
}

void OsdSender::startOsd(const QString& program)
{
    ++m_starts;
    const Starter starter = m_starter;
    startPoolJob(m_worker, [this, starter, program] {
        const bool started = starter(program);
        m_toGui.post([this, started, program] {
            if (!started)
                qCDebug(lcApp) << "OSD program did not start:" << program;
            // The OSD needs a moment to open its socket; then the notice is tried again.
            startSingleShot(kStartPauseMs, this, [this] { attemptSend(); });
        });
    });
}

void OsdSender::finish(OsdSendResult result)
{
    m_current.reset();
    emit noticeDone(int(result));
    if (m_next) {
        const OSDMessage next = *m_next;
        m_next.reset();
        begin(next);
    }
}
