#include "storage/setasiderecord.h"

#include "storage/folderlock.h"
#include "storage/macrofile.h"
#include "storage/paths.h"
#include "storage/settingswrite.h"
#include "storage/storagelog.h"
#include "storage/workingcopy.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The record holds a few lines; a larger file is not one the program wrote.
constexpr qint64 kMaxRecordSize = 64 * 1024;
constexpr int kMaxEntries = 64;
// How long a start or a set-aside waits for the lock another process holds.
std::atomic<int> g_lockWaitMs{2000};
const char kHeading[] = "# mousecfg: files set aside whose notice has not been answered with OK yet";

// The kinds as the record names them.
const struct {
    SetAsideFile::Kind kind;
    const char* word;
} kKindWords[] = {
    {SetAsideFile::SettingsFile, "settings"},
    {SetAsideFile::ProfileFile, "profile"},
    {SetAsideFile::GrownPastLimit, "grown"},
    {SetAsideFile::SlotFileAtStart, "slot-at-start"},
    {SetAsideFile::MacroFile, "macro"},
    {SetAsideFile::ProfileListFile, "profile-list"},
};

// One entry as the record holds it: the file relative to the configuration folder, and the name
// it was set aside under, beside it.
struct Entry {
    SetAsideFile::Kind kind = SetAsideFile::SettingsFile;
    int slot = -1;
    bool written = false;
    QString file;
    QString asideName;
    QString slotName;
    // What stood at the path as the file was set aside; unknown in a record of an older version.
    bool hasIdentity = false;
    SetAsideIdentity identity;
};

// The entries collected by the start (GUI thread, before and after its repairs; the lock is held
// meanwhile only for the record itself).
QMutex g_earlierMutex;
QVector<SetAsideFile> g_earlier;

const char* kindWord(SetAsideFile::Kind kind)
{
    for (const auto& k : kKindWords)
        if (k.kind == kind)
            return k.word;
    return nullptr;
}

bool kindOfWord(const QByteArray& word, SetAsideFile::Kind& kind)
{
    for (const auto& k : kKindWords) {
        if (word == k.word) {
            kind = k.kind;
            return true;
        }
    }
    return false;
}

bool isDigits(const QStringRef& text, int min, int max)
{
    if (text.size() < min || text.size() > max)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// "<name>" followed by `suffix`, with a name the file-name rule takes.
bool isNamedFile(const QString& text, const QString& suffix)
{
    return text.endsWith(suffix) && isValidFileName(text.left(text.size() - suffix.size()), NameUse::Stored);
}

// True when `file`, relative to the configuration folder, is one of the program's own files and
// may have been set aside as `kind`.
bool isOwnFile(const QString& file, SetAsideFile::Kind kind)
{
    const bool settings = file == QLatin1String("Config.ini") || file == QLatin1String("LangConfig.ini");
    const int slash = file.indexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : file.left(slash);
    const QString name = slash < 0 ? QString() : file.mid(slash + 1);
    const bool profile = folder == QLatin1String("Profile") && isNamedFile(name, QStringLiteral(".prof"));
    const bool macro = folder == QLatin1String("MacroDB") && isNamedFile(name, QLatin1String(kMacroFileSuffix));
    const bool list = slash >= 0 && folder != QLatin1String("Profile") && folder != QLatin1String("MacroDB")
        && isValidFileName(folder, NameUse::Stored) && name == QLatin1String("Config.ini");
    switch (kind) {
    case SetAsideFile::SettingsFile:
        return settings;
    case SetAsideFile::ProfileFile:
    case SetAsideFile::SlotFileAtStart:
        return profile;
    case SetAsideFile::MacroFile:
        return macro;
    case SetAsideFile::ProfileListFile:
        return list;
    case SetAsideFile::GrownPastLimit:
        return settings || profile || macro || list;
    case SetAsideFile::SettingsFileNotReplaced:
        break;
    }
    return false;
}

// True when `aside` is the name the program gives the file `name` it sets aside:
// "<name>.refused-<yyyyMMdd>-<HHmmss>", perhaps followed by "-<n>".
bool isAsideNameOf(const QString& aside, const QString& name)
{
    const QString start = name + QStringLiteral(".refused-");
    if (!aside.startsWith(start))
        return false;
    const QStringRef stamp = aside.midRef(start.size());
    if (stamp.size() < 15 || !isDigits(stamp.left(8), 8, 8) || stamp.at(8) != QLatin1Char('-')
        || !isDigits(stamp.mid(9, 6), 6, 6))
        return false;
    const QStringRef rest = stamp.mid(15);
    return rest.isEmpty() || (rest.at(0) == QLatin1Char('-') && isDigits(rest.mid(1), 1, 9));
}

QString folderPrefix()
{
    return configDirPath() + QLatin1Char('/');
}

// True when the folder `file` lies in is the configuration folder or a real directory directly in
// it, not a symbolic link to one elsewhere (the program writes into no other).
bool isInRealFolder(const QString& file)
{
    const int slash = file.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return true;
    struct stat st {};
    return ::lstat(QFile::encodeName(folderPrefix() + file.left(slash)).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isUsable(const Entry& e)
{
    const QString name = QFileInfo(e.file).fileName();
    if (!isOwnFile(e.file, e.kind) || !isAsideNameOf(e.asideName, name) || !isInRealFolder(e.file))
        return false;
    // A slot's file is always named after the slot.
    if (e.kind == SetAsideFile::SlotFileAtStart)
        return e.slot >= 0 && e.slot < 5 && isValidFileName(e.slotName, NameUse::Stored)
            && e.slotName + QStringLiteral(".prof") == name;
    return e.slot == -1 && e.slotName.isEmpty();
}

SetAsideFile toFile(const Entry& e)
{
    SetAsideFile f;
    f.kind = e.kind;
    f.path = folderPrefix() + e.file;
    f.setAsidePath = QFileInfo(f.path).path() + QLatin1Char('/') + e.asideName;
    f.written = e.written;
    f.slot = e.slot;
    f.slotName = e.slotName;
    return f;
}

// The entry of a file, or false when it is not one the record takes.
bool toEntry(const SetAsideFile& f, Entry& e)
{
    const QString prefix = folderPrefix();
    if (!f.path.startsWith(prefix) || QFileInfo(f.setAsidePath).path() != QFileInfo(f.path).path())
        return false;
    e.kind = f.kind;
    e.slot = f.kind == SetAsideFile::SlotFileAtStart ? f.slot : -1;
    e.written = f.written;
    e.file = f.path.mid(prefix.size());
    e.asideName = QFileInfo(f.setAsidePath).fileName();
    e.slotName = f.kind == SetAsideFile::SlotFileAtStart ? f.slotName : QString();
    return isUsable(e);
}

QByteArray field(const QString& text)
{
    return text.toUtf8().toPercentEncoding();
}

QString unfield(const QByteArray& bytes)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

// The record's bytes, never through a symbolic link and never from anything but a regular file of
// at most kMaxRecordSize bytes. Empty when there is none.
QByteArray readRecordBytes()
{
    const QByteArray path = QFile::encodeName(setAsideRecordPath());
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            qCWarning(lcStorage) << "set-aside record not read:" << setAsideRecordPath();
        return QByteArray();
    }
    QByteArray bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxRecordSize) {
        bytes.resize(int(kMaxRecordSize) + 1);
        qint64 got = 0;
        for (;;) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
            if (got == bytes.size())
                break;
        }
        bytes.resize(got > kMaxRecordSize ? 0 : int(got));
    } else {
        qCWarning(lcStorage) << "set-aside record refused:" << setAsideRecordPath();
    }
    ::close(fd);
    return bytes;
}

// Every usable entry of the record's bytes, in order, each file and set-aside name once, at most
// kMaxEntries of them.
QVector<Entry> entriesOf(const QByteArray& record)
{
    QVector<Entry> entries;
    for (const QByteArray& line : record.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Six fields, or eight with the identity of the file set aside.
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 6 && parts.size() != 8)
            continue;
        Entry e;
        bool slotOk = false;
        e.slot = parts.at(1).toInt(&slotOk);
        if (!kindOfWord(parts.at(0), e.kind) || !slotOk || (parts.at(2) != "0" && parts.at(2) != "1"))
            continue;
        e.written = parts.at(2) == "1";
        e.file = unfield(parts.at(3));
        e.asideName = unfield(parts.at(4));
        e.slotName = unfield(parts.at(5));
        if (parts.size() == 8) {
            bool deviceOk = false;
            bool inodeOk = false;
            e.identity.device = parts.at(6).toULongLong(&deviceOk);
            e.identity.inode = parts.at(7).toULongLong(&inodeOk);
            if (!deviceOk || !inodeOk)
                continue;
            e.hasIdentity = true;
        }
        const bool known = std::any_of(entries.cbegin(), entries.cend(), [&](const Entry& k) {
            return k.file == e.file && k.asideName == e.asideName;
        });
        if (!known && isUsable(e) && entries.size() < kMaxEntries)
            entries.append(e);
    }
    return entries;
}

QVector<Entry> readEntries()
{
    return entriesOf(readRecordBytes());
}

bool flushFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

// Writes the record anew with `entries` (removes it when there are none), on the disk before it
// returns: the new record is made whole beside the old one and takes its path by one rename.
bool writeEntries(const QVector<Entry>& entries)
{
    const QString path = setAsideRecordPath();
    removeWorkingLeftovers(path);
    if (entries.isEmpty()) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return true;
        return S_ISREG(st.st_mode) && QFile::remove(path);
    }
    QByteArray text = QByteArray(kHeading) + '\n';
    for (const Entry& e : entries) {
        text += QByteArray(kindWord(e.kind)) + '\t' + QByteArray::number(e.slot) + '\t' + (e.written ? "1" : "0")
            + '\t' + field(e.file) + '\t' + field(e.asideName) + '\t' + field(e.slotName);
        if (e.hasIdentity)
            text += '\t' + QByteArray::number(e.identity.device) + '\t' + QByteArray::number(e.identity.inode);
        text += '\n';
    }
    WorkingCopy anew(path, WorkingCopy::Anew);
    const int fd = ::open(QFile::encodeName(anew.path()).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    qint64 done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    const bool flushed = done == text.size() && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!flushed || !closed || !anew.takePath())
        return false;
    flushFolder(configDirPath());
    return true;
}

bool identityOf(const QString& path, SetAsideIdentity& identity)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    identity.device = quint64(st.st_dev);
    identity.inode = quint64(st.st_ino);
    return true;
}

bool operator==(const SetAsideIdentity& a, const SetAsideIdentity& b)
{
    return a.device == b.device && a.inode == b.inode;
}

bool exists(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

void removeEntry(const SetAsideFile& file)
{
    Entry gone;
    if (!toEntry(file, gone))
        return;
    QVector<Entry> entries = readEntries();
    const int before = entries.size();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Entry& e) { return e.file == gone.file && e.asideName == gone.asideName; }),
                  entries.end());
    if (entries.size() != before && !writeEntries(entries))
        qCWarning(lcStorage) << "set-aside record not written:" << setAsideRecordPath();
}

} // namespace

QString setAsideRecordPath()
{
    return configDirPath() + QStringLiteral("/SetAsideNotices");
}

FolderLock lockSetAsides()
{
    return FolderLock(configDirPath(), g_lockWaitMs);
}

void setSetAsideLockWait(int ms)
{
    g_lockWaitMs = ms >= 0 ? ms : 2000;
}

SetAsideRecording recordSetAside(const SetAsideFile& file, const SetAsideIdentity& was)
{
    Entry added;
    if (!toEntry(file, added))
        return SetAsideRecording::NotRecorded;
    added.hasIdentity = true;
    added.identity = was;
    QVector<Entry> entries = readEntries();
    if (entries.size() >= kMaxEntries)
        return SetAsideRecording::Full;
    entries.append(added);
    if (writeEntries(entries))
        return SetAsideRecording::Recorded;
    qCWarning(lcStorage) << "set-aside record not written, told in this session only:" << file.path;
    return SetAsideRecording::NotRecorded;
}

void unrecordSetAside(const SetAsideFile& file, bool locksHeld)
{
    if (file.setAsidePath.isEmpty())
        return;
    if (locksHeld) {
        removeEntry(file);
        return;
    }
    const std::lock_guard<std::mutex> lock(settingsWriteMutex());
    const FolderLock folder = lockSetAsides();
    removeEntry(file);
}

namespace {

// The entries of earlier runs to be told; the record keeps those alone. Nothing when another
// process holds the lock for the whole wait: the record is left as it is, for the next start.
QVector<SetAsideFile> collectRecorded()
{
    QVector<SetAsideFile> earlier;
    const std::lock_guard<std::mutex> lock(settingsWriteMutex());
    const FolderLock folder = lockSetAsides();
    if (folder.result() == FolderLock::Held) {
        qCWarning(lcStorage) << "set-aside record in use by another process, left for the next start";
        return earlier;
    }
    // A record whose own write was cut short leaves its working copy beside it.
    removeWorkingLeftovers(setAsideRecordPath());
    const QByteArray before = readRecordBytes();
    QVector<Entry> kept;
    for (const Entry& e : entriesOf(before)) {
        const SetAsideFile f = toFile(e);
        SetAsideIdentity atPath;
        SetAsideIdentity aside;
        if (identityOf(f.path, atPath) && identityOf(f.setAsidePath, aside) && atPath == aside) {
            // One file under both names. When it is the file the entry was written for, the
            // replacement never took the path: this start deals with the file again, and its
            // second name goes. Any other (a link of the user's, an entry not written here) keeps
            // both names and is not told.
            if (e.hasIdentity && e.identity == atPath
                && ::unlink(QFile::encodeName(f.setAsidePath).constData()) != 0) {
                qCWarning(lcStorage) << "second name of a file not removed:" << f.setAsidePath;
                kept.append(e);
            }
            continue;
        }
        if (!exists(f.setAsidePath))
            continue;
        kept.append(e);
        earlier.append(f);
    }
    if (!before.isEmpty() && !writeEntries(kept))
        qCWarning(lcStorage) << "set-aside record not written:" << setAsideRecordPath();
    return earlier;
}

} // namespace

void collectEarlierSetAsides()
{
    const QVector<SetAsideFile> earlier = collectRecorded();
    QMutexLocker lock(&g_earlierMutex);
    g_earlier = earlier;
}

QVector<SetAsideFile> takeEarlierSetAsides()
{
    QVector<SetAsideFile> earlier;
    {
        QMutexLocker lock(&g_earlierMutex);
        earlier.swap(g_earlier);
    }
    QVector<SetAsideFile> told;
    for (const SetAsideFile& f : earlier) {
        if (exists(f.setAsidePath))
            told.append(f);
        else
            unrecordSetAside(f, false);
    }
    return told;
}

void reportEarlierSetAsides()
{
    for (const SetAsideFile& file : takeEarlierSetAsides())
        reportSetAside(file);
}
