#include "storage/macrouses.h"

#include "storage/buttonfunctions.h"
#include "storage/filescreen.h"
#include "storage/paths.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/storagelog.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

QString funKey(int b)
{
    return QStringLiteral("PROFILE/BUTTON_INFO_%1_Fun").arg(b);
}

QString nameKey(int b)
{
    return QStringLiteral("PROFILE/BUTTON_INFO_%1_macroname").arg(b);
}

// The profile files of the profile directory that a settings object may open, each found again
// through profileFilePath (the name rule, no symbolic links, regular files only) and screened.
QStringList usableProfileFiles()
{
    QStringList paths;
    const QDir dir(profileDirPath());
    const QFileInfoList entries =
        dir.entryInfoList({QStringLiteral("*.prof")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString path = profileFilePath(entry.completeBaseName());
        if (path.isEmpty() || !QFileInfo(path).isFile() || !screenSettingsFile(path))
            continue;
        paths << path;
    }
    return paths;
}

bool assignmentUses(const ButtonAssignment& a, const QString& name)
{
    return isMacroFunction(a.Fun) && a.macroname == name;
}

} // namespace

bool isMacroAssigned(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const ProfileRecord& p : liveConfig.profiles)
        for (const ButtonAssignment& a : p.buttons)
            if (assignmentUses(a, name))
                return true;
    for (const QString& path : usableProfileFiles()) {
        const QSettings s(path, QSettings::IniFormat);
        for (int b = 0; b < kButtonEntryCount; ++b)
            if (isMacroFunction(s.value(funKey(b), 0).toInt()) && s.value(nameKey(b)).toString() == name)
                return true;
    }
    return false;
}

int renameMacroAssignments(const QString& oldName, const QString& newName, QStringList* unwritten)
{
    if (oldName.isEmpty())
        return 0;
    int changed = 0;
    for (ProfileRecord& p : liveConfig.profiles) {
        for (ButtonAssignment& a : p.buttons) {
            if (assignmentUses(a, oldName)) {
                a.macroname = newName;
                ++changed;
            }
        }
    }
    for (const QString& path : usableProfileFiles()) {
        QSettings s(path, QSettings::IniFormat);
        bool touched = false;
        for (int b = 0; b < kButtonEntryCount; ++b) {
            if (isMacroFunction(s.value(funKey(b), 0).toInt()) && s.value(nameKey(b)).toString() == oldName) {
                s.setValue(nameKey(b), newName);
                touched = true;
            }
        }
        if (!touched)
            continue;
        s.sync();
        if (s.status() != QSettings::NoError) {
            qCWarning(lcStorage) << "profile file not updated for a renamed macro:" << path;
            if (unwritten)
                unwritten->append(path);
        }
    }
    return changed;
}
