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
// Config.ini or LangConfig.ini that fails the settings-file screen (repairUserSettingsFiles), and
// lists the macro files the macro list does not name (listUnlistedMacroFiles). Returns false when
// the per-user directory cannot be created or a file cannot be copied.
bool seedUserConfigDir();
// Copies one shipped file to the per-user path (creating its directory), writable by its owner.
bool copyShippedFile(const QString& from, const QString& to);

// True if a file or directory exists at the path.
bool fileExists(const QString& path);

// Which name the file-name rule judges: one being made now, or one already stored.
enum class NameUse {
    // A name the user gives or the program makes now (NEW, CHANGE NAME, GUN SET, IMPORT's name, a
    // profile's name, COPY's name): it must leave room for every file name made from it.
    New,
    // A name read back: from MACRO_LIST, a button, the slot names, the profile list, the path of a
    // file by its name. Stored names keep the longer bound they were made under, so that none is
    // dropped from a list or from a button.
    Stored,
};

// At most this many characters (Unicode code points), for both uses.
constexpr int kMaxFileNameChars = 100;
// At most this many bytes in UTF-8 for a new name. The longest file name the program makes from a
// name is the place a refused macro file is set aside at,
// "<name>.MSMACRO.refused-<yyyyMMdd>-<HHmmss>-<n>": 220 + 8 (".MSMACRO") + 9 (".refused-") + 8
// (the date) + 1 + 6 (the time) + 3 ("-99") = 255 bytes, the longest file name the file systems
// take (NAME_MAX). "-<n>" is added from "-2" on when a file set aside in the same second stands
// there; past "-99" (98 files of one macro set aside within one second) the name would not fit,
// and the set-aside fails like any other: the write is refused and told, and the file stays. The
// other names made from it are shorter: a write's working copy with the settings layer's own
// temporary file beside it, "<name>.MSMACRO.write-XXXXXX.XXXXXX", 220 + 28 = 248 bytes; a profile
// file set aside, "<name>.prof.refused-<yyyyMMdd>-<HHmmss>-99", 220 + 32 = 252 bytes.
constexpr int kMaxNewFileNameBytes = 220;
// At most this many bytes in UTF-8 for a stored name: the bound names were made under before new
// names kept room for the names made from them. Such a name is read, listed and found everywhere;
// a file of it is written while its longest working name fits: a macro up to 227 bytes, a profile
// up to 230 ("<name>.prof.write-XXXXXX.XXXXXX"); a longer one's write fails and is told.
constexpr int kMaxStoredFileNameBytes = 240;

// The one rule for every name that becomes a file name (slot, profile, macro and gun-file names):
// valid Unicode (no lone UTF-16 surrogate, which the file system's encoding would turn into "?"),
// not empty, not "." or "..", no "/", "\", NUL or control characters, at most kMaxFileNameChars
// characters and at most kMaxNewFileNameBytes (New) or kMaxStoredFileNameBytes (Stored) bytes in
// UTF-8.
bool isValidFileName(const QString& name, NameUse use);

// True when the two names become the same file name on disk (compared in the file system's
// encoding, not as texts), so that two names never share a file unnoticed.
bool sameFileName(const QString& a, const QString& b);
