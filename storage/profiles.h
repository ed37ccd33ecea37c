#pragma once
// Profile files (one ProfileRecord in the group "PROFILE" of an INI file in the per-user profile
// directory) and the load and save of a whole ConfigBlock: the "Config" keys of Config.ini plus
// one profile file per onboard slot, named after the slot.
//
// Names that become file names pass isValidFileName; the profile and macro directories, and the
// files in them, are never followed through a symbolic link; every file is read through the
// program's own reader (SettingsSnapshot), which screens what it parses, and screened
// (screenSettingsFile) before a settings object writes it.

#include "storage/filestamp.h"
#include "storage/paths.h"
#include "storage/records.h"
#include "storage/settingsrepair.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class SettingsSnapshot;
class SettingsWrite;

// The file of the profile named `name` in the profile directory, or an empty string when the name
// fails the file-name rule or the directory or file is a symbolic link or not a regular file.
QString profileFilePath(const QString& name);
// The same for a macro file ("<name>.MSMACRO" in the macro directory).
QString macroFilePath(const QString& name);

// Writes every key of the record into the group "PROFILE" of the file; other groups stay, unless
// they would take the file past what the program reads (settingswrite.h). Returns false when the
// path is a symbolic link or a file that fails the screen (nothing written), or when the file does
// not hold the profile afterwards.
// With `replaceIfRefused`, such a path is not refused: whatever stands there and cannot be written
// in place is replaced (SettingsWrite::replaceIfRefused), and what was kept aside is reported as
// that kind, or, with `unreported`, described there for the caller to report (the slot and its
// name the caller put there are kept).
bool writeProfile(const ProfileRecord& record, const QString& path,
                  std::optional<SetAsideFile::Kind> replaceIfRefused = std::nullopt, SetAsideFile* unreported = nullptr);
// Reads every field except `spare` from the group "PROFILE" (missing keys give the read defaults:
// all 0 except LedMoveOFF 255 and LedSleepTime 1), then drops macro names that fail the file-name
// rule and brings the indices into range. Returns false, leaving the record untouched, when the
// path is a symbolic link or fails the screen.
bool readProfile(ProfileRecord& record, const QString& path);

// writeProfile on the profile directory's file of that name, replacing whatever stands in its
// place and cannot be written in place (a symbolic link, a directory, a FIFO, a file that fails the
// screen): the profile is written whole on a new file beside it, what stood there is kept aside,
// and the new file takes its place by one rename; what was kept aside is told as `told`, reported
// here or, with `unreported`, by the caller. False when the file was not written: the name fails
// the rule, the profile directory is a symbolic link or not a directory, the profile could not be
// written (a read-only folder, a full disk) or could not take the path; what stood there then
// stays as it was.
bool writeProfileFile(const ProfileRecord& record, const QString& name,
                      SetAsideFile::Kind told = SetAsideFile::ProfileFile, SetAsideFile* unreported = nullptr);
// A missing file reads as the read defaults, as readProfile does.
bool readProfileFile(ProfileRecord& record, const QString& name);

// Saves ProfileID, AngleValue, LiftHigh and Count into Config.ini and all five slots: their names
// as "Config/Profile1".."Profile5" and their profiles as the slot's profile file. The names are
// first made valid and distinct (repairSlotNames with "Profile N" as fallback), so that two slots
// never share a file. Returns the paths of the files it could not write (empty when all were
// written); a file not written keeps what it held. The slot files are written even when
// Config.ini cannot be.
QStringList saveDeviceSettings(const ConfigBlock& block);
// Loads the whole block from Config.ini and the slot files, then refreshes buttonPositionMap.
// An empty stored name reads as "Profile N"; an invalid or repeated one is replaced by the
// block's own name for that slot (or the first free "Profile N"); a slot whose file is missing,
// refused or without a "PROFILE" group gets the product's default profile. Indices are brought
// into range.
// A start may have had it read ahead (devicesettingsprefetch.h).
void loadDeviceSettings(ConfigBlock& block);

// A file as it was when it was read.
struct StampedFile {
    QString path;
    FileStamp stamp;
};
// loadDeviceSettings() for a worker thread: Config.ini and the slot files only, without the
// button matrix and without the product's defaults. Every file read is listed in `read` with its
// stamp from before it was read. Returns false, with the block half filled, when a slot has no
// readable profile.
bool readDeviceSettingsFiles(ConfigBlock& block, QVector<StampedFile>& read);
// Writes makeDefaultProfile's record into "DefaultProfile.prof" of the profile directory,
// replacing the group of any earlier file.
void writeDefaultProfileFile();

// Makes the five slot names valid and distinct, in slot order: a name that fails isValidFileName
// (judged as a stored name), is "DefaultProfile" (the template's file) or equals an earlier slot's
// name takes fallback[i]; when that fails too, the first "Profile N" (N from 1) that no other slot
// holds.
void repairSlotNames(QString (&names)[kSlotCount], const QString (&fallback)[kSlotCount]);
// The block's slot names as a save or an export writes them: repairSlotNames with "Profile N" as
// each slot's fallback.
void slotNamesToWrite(const ConfigBlock& block, QString (&names)[kSlotCount]);

// True when the name may name a profile file: isValidFileName for the given use, and not
// "DefaultProfile" (the template's file, which every start rewrites).
bool isUsableProfileName(const QString& name, NameUse use);

// The default slot names "Profile 1" .. "Profile 5".
QString defaultSlotName(int index);

// Internal walkers shared with the configuration export and import: they work on the current
// group of a write or of a file read. `withLedSleep` includes LedMoveOFF and LedSleepTime.
void writeProfileKeys(SettingsWrite& s, const ProfileRecord& record, bool withLedSleep);
void readProfileKeys(const SettingsSnapshot& s, ProfileRecord& record, bool withLedSleep);
// The keys of one button entry (0-41) alone, its fields and its key events, into the current
// group; an entry number out of range writes nothing.
void writeButtonKeys(SettingsWrite& s, int entry, const ButtonAssignment& assignment);
// True when the current group holds every key the walkers write.
bool hasAllProfileKeys(const SettingsSnapshot& s, bool withLedSleep);
// True for the keys the program itself writes into a profile file or an exported configuration
// (the profile's keys in their groups, the exported "Config" keys, the product stamp): those a
// file written anew keeps (settingswrite.h).
bool isProfileFileKey(const QString& key);
// Drops macro names that fail the file-name rule (the assignment then names no macro).
void dropInvalidMacroNames(ProfileRecord& record);
