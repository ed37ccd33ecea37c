#include "app/applyroad.h"

#include "app/applog.h"
#include "app/mainwindowui.h"
#include "app/mousecfgwidget.h"
#include "app/notices.h"
#include "app/settingsnotice.h"
#include "device/applyworker.h"
#include "device/pointerspeed.h"
#include "pages/performance/mivodpiwindow.h"
#include "pages/performance/mivopointspeed.h"
#include "pages/performance/mivoreportrate.h"
#include "storage/records.h"
#include "widgets/mivomessagebox.h"
#include "widgets/mivoprocessdialog.h"

ApplyRoad::ApplyRoad(MousecfgWidget& window, MainWindowUi& ui) : QObject(&window), m_window(window), m_ui(ui) {}

ApplyRoad::~ApplyRoad()
{
    waitForWorker();
}

void ApplyRoad::collectPageSettings(ConfigBlock& block)
{
    Q_ASSERT(mayUseApplyData());
    // Pages not built yet hold no edits: the live profile is what they would show.
    if (!m_ui.dpiWindow)
        return;
    ProfileRecord& current = block.profiles[currentProfileIndex(block)];
    const ProfileRecord& dpi = m_ui.dpiWindow->m_ProfileData;
    // The page shows profile 0's stages, the ones the mouse receives, and the current slot's
    // current stage.
    current.dpi = dpi.dpi;
    for (int i = 0; i < kDpiStageCount; ++i)
        block.profiles[0].dpiStages[i] = dpi.dpiStages[i];
    if (const ProfileRecord* speeds = m_ui.pointSpeed->m_pRecord) {
        current.scrollspeed = speeds->scrollspeed;
        current.mousespeed = speeds->mousespeed;
    }
    current.pollrate = m_ui.reportRate->m_ProfileData.pollrate;
}

bool ApplyRoad::workerRunning() const
{
    return m_worker && !m_worker->isFinished();
}

void ApplyRoad::waitForWorker()
{
    if (!m_worker)
        return;
    m_worker->wait();
    m_worker.reset();
}

int ApplyRoad::runApplyWorker(bool writeAll)
{
    if (workerRunning())
        return -1;
    waitForWorker();

    MivoProcessDialog dialog(&m_window, nullptr, Qt::WindowFlags());
    m_worker = std::make_unique<MivoProcessThread>();
    m_worker->writeAll = writeAll ? 1 : 0;
    // Connected before the start, so that an early end still reaches the dialog.
    connect(m_worker.get(), SIGNAL(DoProcessDlg()), &dialog, SLOT(slotProcessDlg()));
    if (!m_worker->startApply()) {
        qCDebug(lcApp) << "apply refused: another one runs";
        m_worker.reset();
        return -1;
    }
    // A settings file the worker sets aside is told after the dialog, with what the apply has to
    // say.
    HeldSetAsideNotices setAside;
    if (dialog.exec() != QDialog::Accepted) {
        // The event loop ended under the dialog: the program is quitting and the worker is
        // waited for at the window's end.
        qCDebug(lcApp) << "apply left to finish at quit";
        return -1;
    }
    m_worker->wait();
    const int result = m_worker->result;
    const QStringList unwritten = m_worker->unwrittenFiles();
    m_worker.reset();
    applySystemPointerSpeed();
    // What the files could not keep first: the mouse has the values, the next start would not.
    setAside.showWaiting();
    showFilesNotWritten(&m_window, unwritten);
    if (result == kApplyMouseOff)
        showWindowNotice(&m_window, MessageBoxQuestion, QObject::tr("Mouse is sleeping or not connected."));
    else if (result != 0)
        showWindowNotice(&m_window, MessageBoxQuestion, QObject::tr("Send data failed, please try again."));
    return result;
}
