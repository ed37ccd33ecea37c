#pragma once
// The program's settings files: Config.ini and LangConfig.ini in the Configs directory, plus the
// product stamp of exported files. Every function reads or writes the file afresh, so a hand edit
// takes effect at the next read; a file is read through the program's own reader
// (SettingsSnapshot), which screens and parses the same bytes, and written through a settings
// object. The shipped Config.ini, which the widgets ask for their fonts all the time, is parsed
// once and parsed again whenever the file changes.
//
// Keys that describe the installation (theme colour, full-battery voltage, model label, fonts and
// languages, sensor, LED modes, model list) are read from the shipped Config.ini in the
// application directory; every key the program writes lives in the per-user Config.ini. A
// per-user file that fails the settings-file screen (screenSettingsFile) is never opened: its
// keys read as the shipped file of its name gives them, or as their defaults when that fails the
// screen too (readUserSettingsFile), and a write first replaces it by a copy of the shipped file and
// keeps it aside (repairUserSettingsFile), so that the write is kept. Every write goes through SettingsWrite
// (settingswrite.h): it fails only when the file does not hold what was written, and none leaves a
// file larger than the program reads.

#include <QColor>
#include <QFont>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class SettingsSnapshot;
struct ConfigBlock;

constexpr int kThemeColorCount = 7;
constexpr int kMaxLanguages = 10;
constexpr int kMacroListSize = 50;

// Accent colour of the skinned widgets, the message box and the OSD notices, by "Config/GColorID".
extern const QColor themeColors[kThemeColorCount];
// The lighter colour the two-bar DPI slider blends from.
extern const QColor lightThemeColors[kThemeColorCount];
// Row lookups that fall back to row 0 for an index outside the tables.
QColor themeColor(int id);
QColor lightThemeColor(int id);

// Index of the language in force; selects the configured font. 0 until the main window sets it.
extern int currentLanguageIndex;

struct LanguageList {
    int count = 0;                 // languages offered, 0-10
    QString names[kMaxLanguages];  // menu texts
    QString files[kMaxLanguages];  // base names of lang/<file>.qm
};

QString userConfigIniPath();     // per-user Config.ini
QString shippedConfigIniPath();  // shipped, read-only Config.ini
QString langConfigIniPath();     // per-user LangConfig.ini

// The shipped file of the same name as the per-user settings file at `path`: what a refused one is
// replaced by (repairUserSettingsFile) and read as meanwhile (readUserSettingsFile).
QString shippedSettingsFileOf(const QString& path);

// Where the settings of a per-user settings file were read from.
enum class UserSettingsSource {
    UserFile,     // the file itself (a missing one reads as empty: the defaults)
    ShippedFile,  // the file fails the screen; the shipped file of its name stands in
    Defaults,     // the file fails the screen, and the shipped one fails it too or is missing
};
// The settings of the per-user Config.ini or LangConfig.ini at `path`, as every reader of the file
// takes them. While the file fails the screen (the start could not replace it: a full disk, a
// folder not writable), they are those of the shipped file of the same name when that passes the
// screen, which is what a repair would put in its place (repairUserSettingsFile), so the window
// shows and sends what the replacement would hold; otherwise none (the empty file a repair would
// make then), and every key reads as its default. A missing per-user file is no refused one: it
// reads as empty, so as the defaults, too. Any thread.
UserSettingsSource readUserSettingsFile(const QString& path, SettingsSnapshot& settings);

QString readCurrentProductName();
void writeCurrentProductName(const QString& name);

int readThemeColorId();  // 0-6; anything else in the file reads as 0
int readConfigDiff();
// False when Config.ini could not be written (it keeps what it held).
bool writeConfigDiff(int value);

// "Config/ProfileID", "Config/Count" and the five slot names, in one opening of the file. False
// when Config.ini could not be written (it keeps what it held).
bool writeProfileNames(const ConfigBlock& block);
// One key of the per-user Config.ini, as the writers above write theirs. False when the file does
// not hold the value afterwards.
bool writeUserSetting(const QString& key, const QVariant& value);
// Several keys of the per-user Config.ini in one write: all of them reach the disk, or none. False
// when the file does not hold them afterwards; `what` names them in the log.
bool writeUserSettings(const QVector<QPair<QString, QVariant>>& values, const QString& what);
// True for the keys the program itself keeps in the per-user Config.ini (the "Config" keys it
// writes and the macro list): those a file written anew keeps (settingswrite.h).
bool isOwnUserConfigKey(const QString& key);
void writeCurrentProfileId(int slot);
// Writes "PROFILE/dpi" into the profile file of the named slot; a name that fails the file-name
// rule, a missing file, a symbolic link or a file that fails the screen writes nothing.
void writeProfileDpiIndex(const QString& slotName, int stage);

void writeBatteryLevel(int percent);
int readBatteryLevel();
int readBatteryFullLevel();  // 4200 when missing
QString readConfigModel();

int readLanguageId();  // 0-9 and below the shipped language count; anything else reads as 0
void writeLanguageId(int index);
void readLanguageList(LanguageList& list);  // count is brought into 0-10

// The MACRO_LIST group of the per-user Config.ini: always kMacroListSize entries in key order,
// "" for a free key. A stored name that fails the file-name rule for a stored name
// (isValidFileName with NameUse::Stored) reads as "" (it can name no macro file), so callers never
// see it.
QStringList readMacroList();
// The macros in the list (0 to kMacroListSize): the entries readMacroList gives that are not "".
int countMacroListEntries();
int readMouseSensor();
int readProductLedModes();
QString readModelListName();  // "Mouse_List/0"

// The product stamp of an exported file; a file that fails the screen is neither written nor read
// (its stamp reads as empty text). The writer returns false when nothing was written. (An exported
// configuration gets its stamp in the export's own write, exportDeviceSettings.)
bool writeMouseName(const QString& name, const QString& filePath);
QString readMouseName(const QString& filePath);

// The configured font of the language in force: family "FONT_LIST/FONT_n" and pixel size
// "FONT_LIST/FONT_SIZE_n" times the UI scale, truncated. A stored size outside 1-200 pixels is
// not applied (the font keeps Qt's default size).
QString readConfiguredFontFamily();
int readConfiguredFontSize();
QFont configuredFont(double scale);
