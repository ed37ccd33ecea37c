#include "storage/settingsrepair.h"

#include "storage/filescreen.h"
#include "storage/paths.h"
#include "storage/settings.h"
#include "storage/storagelog.h"
#include "storage/workingcopy.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QVector>

namespace {

QMutex g_repairMutex;           // one repair at a time, whichever thread finds the file refused
QMutex g_reportMutex;           // the handler and the reports that wait for it
SetAsideHandler g_handler;
QVector<SetAsideFile> g_waiting;

// A free name beside the file that says why it was moved.
QString setAsideName(const QString& path)
{
    const QString base = path + QStringLiteral(".refused-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = base;
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = base + QStringLiteral("-%1").arg(n);
    return candidate;
}

// Renames whatever stands at file.path (a file, a directory, a link: never followed) to a free
// name beside it, which file.setAsidePath receives. Called with g_repairMutex held.
bool moveAside(SetAsideFile& file)
{
    file.setAsidePath = setAsideName(file.path);
    if (!QDir().rename(file.path, file.setAsidePath)) {
        qCWarning(lcStorage) << "cannot move the refused file aside:" << file.path;
        file.setAsidePath.clear();
        return false;
    }
    qCWarning(lcStorage) << "refused file moved aside:" << file.path << "->" << file.setAsidePath;
    return true;
}

} // namespace

bool keepFileAside(const QString& path, SetAsideFile& file)
{
    QMutexLocker lock(&g_repairMutex);
    file.path = path;
    file.setAsidePath = setAsideName(path);
    if (!linkOrCopyFile(path, file.setAsidePath)) {
        qCWarning(lcStorage) << "cannot keep the refused file aside:" << path;
        file.setAsidePath.clear();
        return false;
    }
    qCWarning(lcStorage) << "refused file kept aside:" << path << "->" << file.setAsidePath;
    return true;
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
    {
        QMutexLocker lock(&g_repairMutex);
        // Another thread may have repaired it meanwhile.
        if (screenSettingsFile(path))
            return true;
        file.path = path;
        file.kind = SetAsideFile::SettingsFile;
        if (!moveAside(file))
            return false;
        const QString shipped = shippedConfigDirPath() + QLatin1Char('/') + QFileInfo(path).fileName();
        if (QFileInfo(shipped).isFile() && screenSettingsFile(shipped)) {
            if (!copyShippedFile(shipped, path))
                qCWarning(lcStorage) << "cannot copy the shipped settings file:" << shipped << "->" << path;
        }
    }
    reportSetAside(file);
    return screenSettingsFile(path);
}

void repairUserSettingsFiles()
{
    repairUserSettingsFile(userConfigIniPath());
    repairUserSettingsFile(langConfigIniPath());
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

bool setAsideProfileFile(const QString& path, SetAsideFile* unreported)
{
    SetAsideFile file;
    {
        QMutexLocker lock(&g_repairMutex);
        // Another thread may have moved it meanwhile.
        if (!isRefusedProfileFile(path))
            return true;
        file.path = path;
        file.kind = SetAsideFile::ProfileFile;
        if (!moveAside(file))
            return false;
    }
    if (unreported)
        *unreported = file;
    else
        reportSetAside(file);
    return true;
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
