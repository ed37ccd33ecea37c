#include "storage/settingsrepair.h"

#include "storage/filescreen.h"
#include "storage/filesteps.h"
#include "storage/paths.h"
#include "storage/settings.h"
#include "storage/setasiderecord.h"
#include "storage/settingswrite.h"
#include "storage/storagelog.h"
#include "storage/workingcopy.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QVector>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SetAsideClock g_setAsideClock = QDateTime::currentDateTime;
QMutex g_reportMutex;           // the handler and the reports that wait for it
SetAsideHandler g_handler;
QVector<SetAsideFile> g_waiting;

// A free name beside the file that says why it was set aside.
QString setAsideName(const QString& path)
{
    const QString base = path + QStringLiteral(".refused-")
        + g_setAsideClock().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = base;
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = base + QStringLiteral("-%1").arg(n);
    return candidate;
}

// A new symbolic link at `to` with the target text of the link at `from`.
bool copyLink(const QByteArray& from, const QByteArray& to, off_t size)
{
    QByteArray text(int(size > 0 ? size : 255) + 1, '\0');
    for (;;) {
        const ssize_t n = ::readlink(from.constData(), text.data(), size_t(text.size()));
        if (n < 0)
            return false;
        if (n < text.size()) {
            text.truncate(int(n));
            break;
        }
        // The link changed meanwhile: read it again into more room.
        text.resize(text.size() * 2);
    }
    return ::symlink(text.constData(), to.constData()) == 0;
}

// The replacement of a per-user settings file: a copy of the shipped file of the same name, or an
// empty file when there is no shipped file the program reads.
bool makeSettingsReplacement(const QString& path, const QString& at)
{
    const QString shipped = shippedSettingsFileOf(path);
    if (QFileInfo(shipped).isFile() && screenSettingsFile(shipped)) {
        if (copyShippedFile(shipped, at))
            return true;
        qCWarning(lcStorage) << "cannot copy the shipped settings file:" << shipped << "->" << at;
        return false;
    }
    QFile empty(at);
    return empty.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

} // namespace

bool replaceKeepingAside(WorkingCopy& replacement, SetAsideFile& file)
{
    const QString& target = replacement.target();
    const QByteArray at = QFile::encodeName(target);
    // Another process's start does not look at the record, nor at this file's two names, until
    // the path is taken or the set-aside undone. Held by another for the whole wait, the
    // set-aside goes on without it.
    const FolderLock folder = lockSetAsides();
    if (folder.result() == FolderLock::Held)
        qCWarning(lcStorage) << "setting a file aside while another process holds the set-aside lock:" << target;
    struct stat st {};
    if (::lstat(at.constData(), &st) != 0) {
        qCWarning(lcStorage) << "nothing to keep aside at" << target;
        return false;
    }
    file.setAsidePath = setAsideName(target);
    const QByteArray aside = QFile::encodeName(file.setAsidePath);
    // The replacement is whole. The file is recorded as to be told before it gets its set-aside
    // name, so that a kill from here on leaves no set-aside file nobody tells of; with what stands
    // at the path now, so that the next start knows the second name as its own.
    file.written = true;
    if (recordSetAside(file, SetAsideIdentity{quint64(st.st_dev), quint64(st.st_ino)}) == SetAsideRecording::Full) {
        // Dropping an older entry would lose a notice never yet told; the file stays where it is
        // until earlier notices are answered and the record has room again.
        qCWarning(lcStorage) << "the set-aside record is full; the refused file stays at its path:" << target;
        file.setAsidePath.clear();
        return false;
    }
    // What cannot be given a second name is renamed aside last, right before the rename.
    bool renameAside = false;
    bool kept = false;
    if (S_ISREG(st.st_mode)) {
        kept = linkOrCopyFile(target, file.setAsidePath, true);
    } else if (S_ISLNK(st.st_mode)) {
        // linkat without AT_SYMLINK_FOLLOW links the link itself.
        kept = ::linkat(AT_FDCWD, at.constData(), AT_FDCWD, aside.constData(), 0) == 0
            || copyLink(at, aside, st.st_size);
    } else if (S_ISDIR(st.st_mode)) {
        renameAside = true;
    } else {
        kept = ::linkat(AT_FDCWD, at.constData(), AT_FDCWD, aside.constData(), 0) == 0;
        renameAside = !kept;
    }
    if (renameAside)
        kept = ::rename(at.constData(), aside.constData()) == 0;
    if (!kept) {
        qCWarning(lcStorage) << "cannot keep the refused file aside:" << target;
        unrecordSetAside(file, true);
        file.setAsidePath.clear();
        return false;
    }
    passFileStep(FileStep::UserFileSetAside, file.path);
    if (!replacement.takePath()) {
        const bool back = renameAside ? ::rename(aside.constData(), at.constData()) == 0
                                      : ::unlink(aside.constData()) == 0;
        if (back)
            unrecordSetAside(file, true);
        else
            qCWarning(lcStorage) << "refused file left at" << file.setAsidePath;
        file.setAsidePath.clear();
        return false;
    }
    passFileStep(FileStep::PathTaken, file.path);
    qCWarning(lcStorage) << "refused file replaced and kept aside:" << target << "->" << file.setAsidePath;
    return true;
}

void setSetAsideClock(SetAsideClock clock)
{
    g_setAsideClock = clock ? clock : QDateTime::currentDateTime;
}

void reportSetAside(const SetAsideFile& file)
{
    SetAsideHandler handler;
    {
        QMutexLocker lock(&g_reportMutex);
        if (!g_handler) {
            g_waiting.append(file);
            return;
        }
        handler = g_handler;
    }
    handler(file);
}

bool repairUserSettingsFile(const QString& path)
{
    if (screenSettingsFile(path))
        return true;
    SetAsideFile file;
    file.path = path;
    file.kind = SetAsideFile::SettingsFile;
    {
        const std::lock_guard<std::mutex> lock(settingsWriteMutex());
        // Another thread may have repaired it meanwhile.
        if (screenSettingsFile(path))
            return true;
        removeWorkingLeftovers(path);
        WorkingCopy replacement(path, WorkingCopy::Anew);
        if (!makeSettingsReplacement(path, replacement.path())) {
            qCWarning(lcStorage) << "refused settings file left as it is:" << path;
            return false;
        }
        passFileStep(FileStep::ReplacementWritten, path);
        if (!replaceKeepingAside(replacement, file))
            return false;
    }
    // Told once the replacement stands at the path; outside the lock, so that a handler may write.
    reportSetAside(file);
    return screenSettingsFile(path);
}

void repairUserSettingsFiles()
{
    for (const QString& path : {userConfigIniPath(), langConfigIniPath()}) {
        if (repairUserSettingsFile(path) || screenSettingsFile(path))
            continue;
        SetAsideFile file;
        file.path = path;
        file.kind = SetAsideFile::SettingsFileNotReplaced;
        reportSetAside(file);
    }
}

bool isRefusedProfileFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return true;
    if (!info.exists())
        return false;
    return !info.isFile() || !screenSettingsFile(path);
}

void setSetAsideHandler(SetAsideHandler handler)
{
    QVector<SetAsideFile> waiting;
    {
        QMutexLocker lock(&g_reportMutex);
        g_handler = handler;
        if (g_handler)
            waiting.swap(g_waiting);
    }
    for (const SetAsideFile& file : waiting)
        handler(file);
}
