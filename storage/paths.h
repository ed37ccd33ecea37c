#pragma once
// Where the program's files live.
//
// The application directory (the executable's directory) holds what the program ships and never
// writes: DefaultProfile.bin, skin/, lang/, OSD and the shipped Configs/ tree. Everything the
// program writes lives in a per-user Configs/ directory under Qt's generic config location
// ($XDG_CONFIG_HOME/mousecfg/Configs), which is seeded from the shipped tree on first run.

#include <QString>

// The application directory: the executable's directory unless a test or tool set another one.
QString appDirPath();
void setAppDirPath(const QString& path);

// The per-user, writable Configs directory; never ends with a separator.
QString configDirPath();
// The shipped, read-only Configs directory in the application directory.
QString shippedConfigDirPath();
// The per-user profile directory, ending with "/".
QString profileDirPath();
// The per-user macro directory, ending with "/".
QString macroDirPath();

// Copies the shipped Configs tree into the per-user directory when the per-user Config.ini does
// not exist yet; files the user already has are never overwritten. Then collects what earlier runs
// set aside and did not tell (collectEarlierSetAsides), and sets aside and reseeds a per-user
// Config.ini or LangConfig.ini that fails the settings-file screen (repairUserSettingsFiles). Returns false when the per-user directory cannot be created or a file
// cannot be copied.
bool seedUserConfigDir();
// Copies one shipped file to the per-user path (creating its directory), writable by its owner.
bool copyShippedFile(const QString& from, const QString& to);

// True if a file or directory exists at the path.
bool fileExists(const QString& path);

// The one rule for every name that becomes a file name (slot, profile, macro and gun-file names):
// valid Unicode (no lone UTF-16 surrogate, which the file system's encoding would turn into "?"),
// not empty, not "." or "..", no "/", "\", NUL or control characters, at most 100 characters and
// at most 240 bytes in UTF-8.
bool isValidFileName(const QString& name);

// True when the two names become the same file name on disk (compared in the file system's
// encoding, not as texts), so that two names never share a file unnoticed.
bool sameFileName(const QString& a, const QString& b);
