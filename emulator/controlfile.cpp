#include "emulator/controlfile.h"

#include "emulator/emulatedmouse.h"
#include "emulator/emulatorlog.h"
#include "platform/timers.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
// At most this much of the file is taken in one look; the rest waits for the next.
constexpr qint64 kChunk = 64 * 1024;
// The bytes just before the read position that are compared at each look.
constexpr int kTailLength = 32;

const char kCommands[] = "the commands are \"profile 1-5\", \"dpi 1-8\" and \"rate 125|250|500|1000\"";

// The mouse's code of a polling rate in Hz; 0 for a rate it does not have.
int rateCode(int hz)
{
    switch (hz) {
    case 125: return 8;
    case 250: return 4;
    case 500: return 2;
    case 1000: return 1;
    default: return 0;
    }
}

// Opens the file for reading and tells its identity and size; false when there is no regular
// file to read, with the reason in why. The path is looked at before it is opened: opening a FIFO
// or a device for reading can wait for a writer, and this runs on the GUI thread (a FIFO's writer
// would also lose its reader the moment the file was closed again). A path swapped for such a file
// between the look and the open still does not block, as the open does not wait.
bool openFile(QFile& file, struct stat& info, QString& why)
{
    const QByteArray name = QFile::encodeName(file.fileName());
    if (::stat(name.constData(), &info) != 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        why = QStringLiteral("not a file");
        return false;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        why = QStringLiteral("not a file");
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        why = file.errorString();
        return false;
    }
    return true;
}
}  // namespace

EmulatorControlFile::EmulatorControlFile(EmulatedMouse& mouse, QString path, QObject* parent)
    : QObject(parent), m_mouse(mouse), m_path(std::move(path))
{
}

void EmulatorControlFile::start()
{
    QFile file(m_path);
    struct stat info {};
    QString why;
    if (openFile(file, info, why)) {
        m_following = true;
        m_device = info.st_dev;
        m_inode = info.st_ino;
        m_offset = info.st_size;
        if (m_offset > 0 && file.seek(std::max<qint64>(0, m_offset - kTailLength)))
            m_tail = file.read(kTailLength);
        // An unfinished last line belongs to the earlier run as well.
        m_skipping = !m_tail.isEmpty() && !m_tail.endsWith('\n');
    }
    qCDebug(lcEmulator).noquote() << "Reading the control file" << m_path << "from byte" << m_offset;
    schedule();
}

void EmulatorControlFile::schedule()
{
    startSingleShot(kPollMs, this, [this] {
        poll();
        schedule();
    });
}

void EmulatorControlFile::forget()
{
    m_following = false;
    restartFromTop();
}

void EmulatorControlFile::restartFromTop()
{
    m_offset = 0;
    m_tail.clear();
    m_partial.clear();
    m_skipping = false;
}

void EmulatorControlFile::poll()
{
    QFile file(m_path);
    struct stat info {};
    QString why;
    if (!openFile(file, info, why)) {
        // Gone (or not there yet): a file that comes is read from its start.
        if (file.exists() && !m_warnedUnreadable) {
            qCWarning(lcEmulator).noquote() << "Cannot read the control file" << m_path << ":" << why;
            m_warnedUnreadable = true;
        }
        forget();
        return;
    }
    m_warnedUnreadable = false;
    if (!m_following || info.st_dev != m_device || info.st_ino != m_inode) {
        forget();
        m_following = true;
        m_device = info.st_dev;
        m_inode = info.st_ino;
    } else if (info.st_size < m_offset) {
        restartFromTop();  // cut shorter
    } else if (!m_tail.isEmpty()) {
        // Rewritten from its start to at least the same length: what was read is no longer there.
        if (!file.seek(m_offset - m_tail.size()) || file.read(m_tail.size()) != m_tail)
            restartFromTop();
    }
    if (info.st_size == m_offset || !file.seek(m_offset))
        return;
    const QByteArray bytes = file.read(kChunk);
    if (bytes.isEmpty())
        return;
    m_offset += bytes.size();
    m_tail = (m_tail + bytes).right(kTailLength);
    // The lines of one look may be many (a script appending fast): the state file is written once
    // for all of them.
    const EmulatedMouse::StateDumpBatch batch(m_mouse);
    take(bytes);
}

void EmulatorControlFile::take(const QByteArray& bytes)
{
    int from = 0;
    for (;;) {
        const int end = bytes.indexOf('\n', from);
        if (end < 0) {
            if (!m_skipping) {
                m_partial += bytes.mid(from);
                if (m_partial.size() > kMaxLineLength) {
                    qCWarning(lcEmulator).noquote().nospace()
                        << "Ignored a control line longer than " << kMaxLineLength << " bytes: \""
                        << QString::fromUtf8(m_partial.left(40)) << "...\"";
                    m_partial.clear();
                    m_skipping = true;
                }
            }
            return;
        }
        const QByteArray line = m_partial + bytes.mid(from, end - from);
        m_partial.clear();
        if (m_skipping)
            m_skipping = false;
        else
            runCommand(m_mouse, QString::fromUtf8(line));
        from = end + 1;
    }
}

bool EmulatorControlFile::runCommand(EmulatedMouse& mouse, const QString& line)
{
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return true;  // a blank line
    bool number = false;
    const int value = words.size() == 2 ? words[1].toInt(&number) : 0;
    const QString command = words[0].toLower();
    bool done = false;
    if (number && command == QLatin1String("profile"))
        done = mouse.pressProfileButton(value - 1);
    else if (number && command == QLatin1String("dpi"))
        done = mouse.pressDpiButton(value - 1);
    else if (number && command == QLatin1String("rate"))
        done = mouse.switchPollingRate(rateCode(value));
    if (!done) {
        qCWarning(lcEmulator).noquote().nospace()
            << "Ignored the control line \"" << line.trimmed() << "\": " << kCommands;
        return false;
    }
    qCDebug(lcEmulator).noquote() << "Control line" << line.trimmed();
    return true;
}
