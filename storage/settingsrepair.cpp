#include "storage/settingsrepair.h"

#include "storage/filescreen.h"
#include "storage/paths.h"
#include "storage/settings.h"
#include "storage/storagelog.h"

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

void report(const SetAsideFile& file)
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

} // namespace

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
        file.setAsidePath = setAsideName(path);
        // Whatever stands there (a file, a directory, a link) is renamed, never followed.
        if (!QDir().rename(path, file.setAsidePath)) {
            qCWarning(lcStorage) << "cannot move the refused settings file aside:" << path;
            return false;
        }
        qCWarning(lcStorage) << "refused settings file moved aside:" << path << "->" << file.setAsidePath;
        const QString shipped = shippedConfigDirPath() + QLatin1Char('/') + QFileInfo(path).fileName();
        if (QFileInfo(shipped).isFile() && screenSettingsFile(shipped)) {
            if (!copyShippedFile(shipped, path))
                qCWarning(lcStorage) << "cannot copy the shipped settings file:" << shipped << "->" << path;
        }
    }
    report(file);
    return screenSettingsFile(path);
}

void repairUserSettingsFiles()
{
    repairUserSettingsFile(userConfigIniPath());
    repairUserSettingsFile(langConfigIniPath());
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
