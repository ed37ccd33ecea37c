#include "storage/workingcopy.h"

#include "storage/paths.h"
#include "storage/storagelog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kTagLength = 6;
const char kTagLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

QString kindMark(WorkingCopy::Kind kind)
{
    return kind == WorkingCopy::Write ? QStringLiteral(".write-") : QStringLiteral(".anew-");
}

QString randomTag()
{
    QString tag;
    for (int i = 0; i < kTagLength; ++i)
        tag += QLatin1Char(kTagLetters[QRandomGenerator::global()->bounded(int(sizeof kTagLetters) - 1)]);
    return tag;
}

// True when `text` is six characters, each one of `isLetter`.
template <typename Pred>
bool isSixOf(const QStringRef& text, Pred isLetter)
{
    if (text.size() != kTagLength)
        return false;
    for (const QChar c : text) {
        if (!isLetter(c.unicode()))
            return false;
    }
    return true;
}

bool isTagLetter(ushort c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isAsciiLetterOrDigit(ushort c)
{
    return isTagLetter(c) || (c >= 'A' && c <= 'Z');
}

// True for a name that a working copy of the file `name`, or the settings layer writing one (its
// lock file, its own temporary file), may have had: "<name>.write-" or "<name>.anew-", a tag, and
// then nothing, ".lock", or a dot and six ASCII letters or digits.
bool isWorkingName(const QString& entry, const QString& name)
{
    for (const WorkingCopy::Kind kind : {WorkingCopy::Write, WorkingCopy::Anew}) {
        const QString start = name + kindMark(kind);
        if (!entry.startsWith(start) || !isSixOf(entry.midRef(start.size(), kTagLength), isTagLetter))
            continue;
        const QStringRef rest = entry.midRef(start.size() + kTagLength);
        if (rest.isEmpty() || rest == QLatin1String(".lock"))
            return true;
        if (rest.startsWith(QLatin1Char('.')) && isSixOf(rest.mid(1), isAsciiLetterOrDigit))
            return true;
    }
    return false;
}

// True when the folder, as a real path, is the per-user configuration folder or lies in it.
bool inConfigFolder(const QString& folder)
{
    const QString config = QFileInfo(configDirPath()).canonicalFilePath();
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (config.isEmpty() || real.isEmpty())
        return false;
    return real == config || real.startsWith(config + QLatin1Char('/'));
}

bool isPlainFile(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool flushToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

} // namespace

bool linkOrCopyFile(const QString& from, const QString& to, bool flushCopy)
{
    const QFileInfo source(from);
    if (!source.isFile() || source.isSymLink())
        return false;
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    // QFile::copy gives the copy the permissions of the file.
    if (!QFile::copy(from, to))
        return false;
    if (flushCopy && !flushToDisk(to)) {
        QFile::remove(to);
        return false;
    }
    return true;
}

void removeWorkingLeftovers(const QString& path)
{
    const QFileInfo file(path);
    const QDir dir = file.absoluteDir();
    if (!inConfigFolder(dir.path()))
        return;
    const QString name = file.fileName();
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString left = dir.filePath(entry);
        if (isWorkingName(entry, name) && isPlainFile(left) && QFile::remove(left))
            qCWarning(lcStorage) << "removed what a cut-short write left:" << left;
    }
}

WorkingCopy::WorkingCopy(const QString& path, Kind kind) : m_target(path)
{
    const QString start = path + kindMark(kind);
    do {
        m_path = start + randomTag();
    } while (QFileInfo::exists(m_path) || QFileInfo(m_path).isSymLink());
}

WorkingCopy::~WorkingCopy()
{
    if (!m_taken)
        QFile::remove(m_path);
}

bool WorkingCopy::startAs(const QString& from)
{
    if (from.isEmpty() || !QFileInfo::exists(from))
        return true;
    if (linkOrCopyFile(from, m_path))
        return true;
    qCWarning(lcStorage) << "cannot make a working copy of" << from;
    return false;
}

void WorkingCopy::setPermissions(QFileDevice::Permissions permissions)
{
    QFile::setPermissions(m_path, permissions);
}

bool WorkingCopy::takePath()
{
    if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(m_target).constData()) != 0) {
        qCWarning(lcStorage) << "cannot put the written file in place:" << m_target;
        return false;
    }
    m_taken = true;
    // Two names of one file (a write that changed nothing): the rename leaves both.
    QFile::remove(m_path);
    return true;
}
