/*
 * Moves a ConfigBlock, or one ProfileRecord, between memory and a user-chosen INI file. Exports
 * screen an existing target, stage every key in one SettingsWrite and publish them with a single
 * commit. Imports load the file into a SettingsSnapshot and check it before parsing. They parse
 * into a copy that replaces the caller's data only after every group has been read. writeGroup and
 * readGroup share the PROFILE_<index> naming.
 */
#include "storage/exchange.h"

#include "storage/filescreen.h"
#include "storage/profiles.h"
#include "storage/settings.h"
#include "storage/settingssnapshot.h"
#include "storage/settingswrite.h"
#include "storage/storagelog.h"

#include <QFileInfo>

const char* const kImportMismatchText = QT_TRANSLATE_NOOP("QObject", "The file is not match current mouse!");

namespace {

const QString kStampKey = QStringLiteral("MouseName/Name");

// The four numbers of the "Config" group, in the order both numbers arrays below index them by k;
// reordering one list without the others pairs values with the wrong keys.
const char* const kConfigNumberKeys[4] = {"Config/ProfileID", "Config/AngleValue", "Config/LiftHigh",
                                          "Config/Count"};

QString profileGroup(int index)
{
    return QStringLiteral("PROFILE_%1").arg(index);
}

QString slotNameKey(int index)
{
    // Slot names are stored one-based: index 0 gives "Config/Profile1", index 4 gives
    // "Config/Profile5".
    return QStringLiteral("Config/Profile%1").arg(index + 1);
}

bool mayOpen(const QString& path)
{
    // A missing file passes the screen, so an export may create a new file.
    return !path.isEmpty() && screenSettingsFile(path);
}

// The file to import, read, screened and parsed from the same bytes: false for anything but a
// regular file the screen passes.
bool readImportFile(const QString& path, SettingsSnapshot& file)
{
    // Unlike the export's check, a missing path is refused here, because isFile is false for it.
    return QFileInfo(path).isFile() && file.load(path);
}

bool writeGroup(SettingsWrite& s, int index, const ProfileRecord& record)
{
    if (index < 0 || index >= kSlotCount)
        return false;
    s.beginGroup(profileGroup(index));
    writeProfileKeys(s, record, false);
    s.endGroup();
    return true;
}

// Reads group index into a copy of record; false when the group lacks a key.
bool readGroup(SettingsSnapshot& s, int index, ProfileRecord& record)
{
    if (index < 0 || index >= kSlotCount)
        return false;
    s.beginGroup(profileGroup(index));
    // The check runs inside the group, so every key is looked up under "PROFILE_<index>".
    const bool complete = hasAllProfileKeys(s, false);
    // Parsing into a copy leaves the caller's record untouched when the group is incomplete; any
    // field readProfileKeys does not set keeps the record's value.
    ProfileRecord read = record;
    if (complete)
        readProfileKeys(s, read, false);
    // The group is closed on both paths, so the next readGroup starts from the top level of the
    // snapshot.
    s.endGroup();
    if (!complete) {
        qCWarning(lcStorage) << "import: incomplete group" << profileGroup(index);
        return false;
    }
    dropInvalidMacroNames(read);
    clampProfileIndices(read);
    record = read;
    return true;
}

} // namespace

bool exportProfile(int index, const ProfileRecord& record, const QString& path)
{
    if (index < 0 || index >= kSlotCount || !mayOpen(path))
        return false;
    SettingsWrite write(path);
    writeGroup(write, index, record);
    write.keepOwnKeys(isProfileFileKey);
    // The commit's result is the export's result; writeGroup cannot fail here because the index
    // was already checked.
    return write.commit();
}

bool exportDeviceSettings(const ConfigBlock& block, const QString& path, const QString& stamp)
{
    if (!mayOpen(path))
        return false;
    QString names[kSlotCount];
    slotNamesToWrite(block, names);

    SettingsWrite write(path);
    // Each uint8_t field is written as an int.
    const uint8_t numbers[4] = {block.ProfileID, block.AngleValue, block.LiftHigh, block.Count};
    for (int k = 0; k < 4; ++k)
        write.setValue(QLatin1String(kConfigNumberKeys[k]), int(numbers[k]));
    for (int i = 0; i < kSlotCount; ++i)
        write.setValue(slotNameKey(i), names[i]);
    for (int i = 0; i < kSlotCount; ++i)
        writeGroup(write, i, block.profiles[i]);
    write.setValue(kStampKey, stamp);
    write.keepOwnKeys(isProfileFileKey);
    return write.commit();
}

ImportResult importProfile(int index, ProfileRecord& record, const QString& path)
{
    SettingsSnapshot s;
    if (index < 0 || index >= kSlotCount || !readImportFile(path, s))
        return ImportRefused;
    return readGroup(s, index, record) ? ImportDone : ImportRefused;
}

ImportResult importDeviceSettings(ConfigBlock& block, const QString& path)
{
    SettingsSnapshot s;
    if (!readImportFile(path, s)) {
        qCWarning(lcStorage) << "import refused (no regular file, unreadable or unsafe contents):" << path;
        return ImportRefused;
    }
    // A missing stamp reads as an empty string and is refused like a mismatched one.
    const QString stamp = s.value(kStampKey).toString();
    if (stamp.isEmpty() || stamp != readCurrentProductName()) {
        qCWarning(lcStorage) << "import refused (product stamp):" << stamp;
        return ImportRefused;
    }
    // All four numbers must be present before any is parsed; otherwise intValue would silently
    // give 0 for a missing one.
    for (const char* key : kConfigNumberKeys) {
        if (!s.contains(QLatin1String(key))) {
            qCWarning(lcStorage) << "import refused (missing key):" << key;
            return ImportRefused;
        }
    }

    ConfigBlock copy = block;
    uint8_t* const numbers[4] = {&copy.ProfileID, &copy.AngleValue, &copy.LiftHigh, &copy.Count};
    for (int k = 0; k < 4; ++k)
        *numbers[k] = static_cast<uint8_t>(s.intValue(QLatin1String(kConfigNumberKeys[k]), 0));

    QString names[kSlotCount];
    for (int i = 0; i < kSlotCount; ++i)
        names[i] = s.value(slotNameKey(i), block.slotNames[i]).toString();
    repairSlotNames(names, block.slotNames);
    for (int i = 0; i < kSlotCount; ++i)
        copy.slotNames[i] = names[i];

    // The first incomplete group refuses the whole import, discarding the groups already parsed
    // into the copy.
    for (int i = 0; i < kSlotCount; ++i) {
        if (!readGroup(s, i, copy.profiles[i]))
            return ImportRefused;
    }
    clampConfigIndices(copy);
    // The block is assigned only here, so every refusal above leaves the caller's block as it was.
    block = copy;
    return ImportDone;
}
