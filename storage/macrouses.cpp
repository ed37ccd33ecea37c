#include "storage/macrouses.h"

#include "storage/buttonfunctions.h"
#include "storage/paths.h"
#include "storage/productdesc.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settingssnapshot.h"
#include "storage/settingswrite.h"
#include "storage/storagelog.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

const QString kProfileGroup = QStringLiteral("PROFILE");

// A field's key of button entry b inside the profile group, and with the group.
QString buttonKey(int b, const char* field)
{
    return QStringLiteral("BUTTON_INFO_%1_").arg(b) + QLatin1String(field);
}

// The profile files of the profile directory, each found again through profileFilePath (the name
// rule, no symbolic links, regular files only).
QStringList profileFiles()
{
    QStringList paths;
    const QDir dir(profileDirPath());
    const QFileInfoList entries =
        dir.entryInfoList({QStringLiteral("*.prof")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString path = profileFilePath(entry.completeBaseName());
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        paths << path;
    }
    return paths;
}

bool assignmentUses(const ButtonAssignment& a, const QString& name)
{
    return isMacroFunction(a.Fun) && a.macroname == name;
}

// The macro that entry b of a profile file names, read inside the file's "PROFILE" group: its
// macroname when its function is a macro function, else "".
QString macroNamedInFile(const SettingsSnapshot& read, int b)
{
    if (!isMacroFunction(read.intValue(buttonKey(b, "Fun"), 0)))
        return QString();
    return read.value(buttonKey(b, "macroname")).toString();
}

// What a walk does with each assignment that uses the macro: `live` with an entry of a profile of
// liveConfig, `inFile` with an entry of a profile file, through a write into that file's
// "PROFILE" group (true when it changed the file). Either returns false to end the walk at once.
struct MacroUseVisitor {
    std::function<bool(ButtonAssignment& assignment, int entry)> live;
    std::function<bool(SettingsWrite& file, int entry, bool& changed)> inFile;
};

// The one walk over the assignments that use a macro: the five profiles of liveConfig, then every
// profile file that the program's reader reads (one the screen refuses is left alone). A file that
// the visitor changed is written; when that fails its path goes to `unwritten`. Returns false when
// the visitor ended the walk.
bool visitMacroUses(const QString& name, const MacroUseVisitor& visit, QStringList* unwritten)
{
    if (name.isEmpty())
        return true;
    for (ProfileRecord& p : liveConfig.profiles) {
        for (int b = 0; b < kButtonEntryCount; ++b) {
            if (assignmentUses(p.buttons[b], name) && !visit.live(p.buttons[b], b))
                return false;
        }
    }
    for (const QString& path : profileFiles()) {
        SettingsSnapshot read;
        if (!read.load(path))
            continue;
        read.beginGroup(kProfileGroup);
        SettingsWrite write(path);
        write.keepOwnKeys(isProfileFileKey);
        write.beginGroup(kProfileGroup);
        bool changed = false;
        for (int b = 0; b < kButtonEntryCount; ++b) {
            if (macroNamedInFile(read, b) == name && !visit.inFile(write, b, changed))
                return false;
        }
        write.endGroup();
        if (changed && !write.commit()) {
            qCWarning(lcStorage) << "profile file not updated for a macro renamed or deleted:" << path;
            if (unwritten)
                unwritten->append(path);
        }
    }
    return true;
}

} // namespace

bool isMacroAssigned(const QString& name)
{
    const auto found = [](auto&&...) { return false; };
    return !name.isEmpty() && !visitMacroUses(name, {found, found}, nullptr);
}

QSet<QString> assignedMacroNames()
{
    QSet<QString> names;
    for (const ProfileRecord& p : liveConfig.profiles) {
        for (const ButtonAssignment& a : p.buttons) {
            if (isMacroFunction(a.Fun) && !a.macroname.isEmpty())
                names.insert(a.macroname);
        }
    }
    for (const QString& path : profileFiles()) {
        SettingsSnapshot read;
        if (!read.load(path))
            continue;
        read.beginGroup(kProfileGroup);
        for (int b = 0; b < kButtonEntryCount; ++b) {
            const QString name = macroNamedInFile(read, b);
            if (!name.isEmpty())
                names.insert(name);
        }
    }
    return names;
}

int renameMacroAssignments(const QString& oldName, const QString& newName, QStringList* unwritten)
{
    int changed = 0;
    visitMacroUses(oldName,
                   {[&](ButtonAssignment& a, int) {
                        a.macroname = newName;
                        ++changed;
                        return true;
                    },
                    [&](SettingsWrite& s, int b, bool& fileChanged) {
                        s.setValue(buttonKey(b, "macroname"), newName);
                        fileChanged = true;
                        return true;
                    }},
                   unwritten);
    return changed;
}

int resetMacroAssignments(const QString& name, QStringList* unwritten)
{
    // What RESET ALL gives each entry: the product's default function, with every other field as
    // a factory-fresh profile holds it.
    ProfileRecord defaults;
    makeDefaultProfile(defaults);
    int changed = 0;
    visitMacroUses(name,
                   {[&](ButtonAssignment& a, int b) {
                        a = defaults.buttons[b];
                        ++changed;
                        return true;
                    },
                    [&](SettingsWrite& s, int b, bool& fileChanged) {
                        writeButtonKeys(s, b, defaults.buttons[b]);
                        fileChanged = true;
                        return true;
                    }},
                   unwritten);
    return changed;
}
