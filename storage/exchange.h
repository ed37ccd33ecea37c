#pragma once
// Exported configurations (*.conf): a whole ConfigBlock in one user-chosen INI file, with the
// groups "Config" (ProfileID, AngleValue, LiftHigh, Count, Profile1..Profile5) and "PROFILE_0" to
// "PROFILE_4" (every profile key except LedMoveOFF and LedSleepTime), and the product stamp
// "MouseName/Name". The export writes the stamp in the same write as the configuration, so that a
// process killed at any moment leaves at the path the file as it was (or nothing) or the whole
// export, never a stamp without its configuration.
//
// A file from outside is read only through the program's own reader (SettingsSnapshot), which
// screens the bytes it parses, and readMouseName reads the same way: importDeviceSettings reads
// the stamp itself, so its caller does not read the stamp first. A section header without its "]"
// names the section by the rest of its line, as Qt's settings object reads it too.

#include "storage/records.h"

#include <QString>

// The import's refusal, shown by the caller in the translation context "QObject".
extern const char* const kImportMismatchText;  // "The file is not match current mouse!"

enum ImportResult {
    // The block now holds the file's configuration. savedConfig and liveConfig are then equal, so
    // a change detection finds nothing: the caller sends the whole configuration (an apply with
    // every ChangeFlag, as Reset All does).
    ImportDone = 0,
    // Nothing changed: the file is not a complete configuration of the current product (stamp
    // missing or different, a group or key missing, unreadable, or refused by the screen).
    ImportRefused = 1,
};

// Writes the record into the group "PROFILE_<index>" (index 0-4). False when nothing was written.
bool exportProfile(int index, const ProfileRecord& record, const QString& path);
// Writes the block (its five slot names included) and the stamp ("MouseName/Name" := stamp, the
// product name) into the file by one write; other keys of the file stay. False when nothing was
// written (an existing file that is a symbolic link to a non-file, or that fails the screen, is
// not touched).
bool exportDeviceSettings(const ConfigBlock& block, const QString& path, const QString& stamp);

// Reads the group "PROFILE_<index>" into the record, keeping its LedMoveOFF, LedSleepTime and
// spare. ImportRefused (record untouched) when the file fails the screen or lacks a key of the group.
ImportResult importProfile(int index, ProfileRecord& record, const QString& path);
// Reads the whole configuration into a copy of the block and replaces the block with it only
// when the file is a complete configuration stamped with readCurrentProductName(). Slot names
// missing or invalid in the file keep the block's names; repeated ones are replaced; macro names
// that fail the file-name rule are dropped; indices are brought into range.
ImportResult importDeviceSettings(ConfigBlock& block, const QString& path);
