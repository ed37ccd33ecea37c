#pragma once
// Macro files and the macro list.
//
// A macro file is one INI file per macro, <configDirPath>/MacroDB/<name>.MSMACRO, group
// "Setting": the editor's options ("DefaultDelay", "DelayType", "LoopType", "LoopTime"), "Count"
// and the events as the integers "Map_<i>" (type), "DataH_<i>" and "DataL_<i>", then "WriteSign"
// (1 after every editor save; the change test resets it when it sends the macro). A missing key
// reads as 0; each event value keeps its low 8 bits. Event keys at or beyond Count, left by an
// earlier and longer version of the file, stay in it and are never read.
//
// The macro list is the group "MACRO_LIST" of the per-user Config.ini: keys "0" to "49", each a
// macro name, "" for a free key. readMacroList (storage/settings.h) reads it; the writer is here.
//
// Every write is checked: the functions that write return false when not everything reached the
// disk, and then the caller tells the user and changes nothing else.

#include <QString>
#include <cstdint>
#include <vector>

struct ButtonAssignment;

// Event types, the same in the editor's table, in macro files, in button assignments and in the
// mouse's macro slots. Bit 7 marks a press, for keys and mouse buttons alike.
enum MacroEventType : uint8_t {
    MacroKeyPress = 0x84,       // L = HID keyboard usage
    MacroKeyRelease = 0x04,     // L = HID keyboard usage
    // The mouse-button types follow the keys' rule (0x81 press, 0x01 release); a real mouse has
    // not yet confirmed that it reads them this way round.
    MacroButtonPress = 0x81,    // L = button mask (1 left, 2 right, 4 middle, 8 forward, 16 back)
    MacroButtonRelease = 0x01,  // L = button mask
    MacroMove = 0x02,           // L horizontal, H vertical step (1-120 right/down, above 120 left/up)
    MacroDelay = 0x06,          // H:L = count of 10-ms units
};

struct MacroEvent {
    uint8_t type = 0;
    uint8_t H = 0;
    uint8_t L = 0;
};

inline bool operator==(const MacroEvent& a, const MacroEvent& b)
{
    return a.type == b.type && a.H == b.H && a.L == b.L;
}

// The most events any reader takes from one file, whatever its Count says.
constexpr int kMaxMacroFileEvents = 65535;
// The file name extension of macro files: their files in the macro directory carry it as it is;
// a file the user chooses may carry it in any letter case.
extern const char* const kMacroFileSuffix;  // ".MSMACRO"

// The editor's options that a macro file carries beside its events. The mouse does not use them:
// its loop mode and count are chosen per button.
struct MacroFileOptions {
    int defaultDelay = 0;  // "DefaultDelay": ms inserted after an event in delay mode 2
    int delayType = 0;     // "DelayType": 0 none, 1 record delays between actions, 2 default delay
    int loopType = 0;      // "LoopType": 0 none, 1-3 the loop mode chosen in the editor
    int loopTime = 0;      // "LoopTime": the loop count of the editor
};

// Reads the events of a macro file (macroFilePath of storage/profiles.h): events i for i below the
// file's Count, at most kMaxMacroFileEvents and at most maxEvents of them (-1: no further limit).
// Returns the file's "Setting/Count" (a negative count reads as 0). When options is given it
// receives the file's options. A missing file, a name that fails the file-name rule, and a file
// that is a symbolic link or fails the settings-file screen read as a macro without events and
// with every option 0.
int readMacroFile(const QString& name, std::vector<MacroEvent>& events, int maxEvents = -1,
                  MacroFileOptions* options = nullptr);

// The event keys ("Map_<i>", "DataH_<i>", "DataL_<i>") readMacroFile has asked a macro file for on
// the calling thread since the thread started, three for each event it read, those it did not
// give back included. A test reads it before and after a step to see how much of a macro the step
// read.
quint64 macroEventKeysLookedUpOnThisThread();

// Writes a macro file: "MacroFilePath" (the file's path, written only), the options, "Count" and
// the events, then "WriteSign" = 1 when markWritten is set. Creates the macro directory when it is
// missing; a file of that name that fails the settings-file screen is replaced. False when the
// name fails the file-name rule, the directory or file is a symbolic link or not writable, or the
// data did not reach the disk.
bool writeMacroFile(const QString& name, const MacroFileOptions& options,
                    const std::vector<MacroEvent>& events, bool markWritten = true);

// True for the keys the program itself writes into a macro file: those a file written anew keeps
// (settingswrite.h).
bool isMacroFileKey(const QString& fileKey);

// Moves a macro's file to a new name in the macro directory. False (nothing moved) when either
// name fails the file-name rule, the old file is missing, a file of the new name exists, or the
// rename fails.
bool renameMacroFile(const QString& oldName, const QString& newName);
// Removes a macro's file. True when no file of that name is left (also when there was none).
bool removeMacroFile(const QString& name);
// Copies a macro's file to a path the user chose, replacing a file there (the user confirmed).
// False when the macro has no readable file (one that fails the settings-file screen included) or
// the copy did not reach the disk.
bool exportMacroFile(const QString& name, const QString& destination);

enum MacroImportResult {
    MacroImported = 0,   // the file is now the macro's file in the macro directory
    MacroImportRefused,  // not a regular file, larger than a settings file may be, fails the screen,
                         // or holds no "Count" in the group "Setting" (not a macro file)
    MacroImportExists,   // the macro already has a file
    MacroImportFailed,   // the source could not be opened, or the copy did not reach the disk
};
// Brings a macro file chosen by the user into the macro directory under the name given. The
// source is opened once; the open file must be a regular file; at most 4 MB + 1 byte of it are
// copied into a private temporary file in the macro directory, only that copy is screened and
// checked for the "Count" of the group "Setting" (its events are not read), and it then gets the
// permissions of any new file of the user's (the umask applied to 0666, as the editor's macro
// files get them) and takes the macro's file name (never replacing a file).
MacroImportResult importMacroFile(const QString& sourcePath, const QString& name);

// The macro name a chosen file brings: its file name without the extension ".MSMACRO" in any
// letter case ("a.b.MSMACRO" names "a.b", "mine.msmacro" names "mine"), as the export's file
// dialog keeps a name typed with it. Empty when the file name does not end so or the name fails
// the file-name rule for a new name (it becomes a new macro's name).
QString macroNameOfFile(const QString& path);

// Writes one key of the macro list ("" frees it). False when the index is outside 0-49 or the
// write did not reach the disk (also when the per-user Config.ini fails the settings-file screen).
bool writeMacroListEntry(int index, const QString& name);

// Cuts a macro to at most maxEvents events for a place that holds no more (the mouse's macro
// slot): keeps the first events in order, then drops every key or button press that is still held
// at the cut, since its release was cut away; so nothing stays pressed on the mouse.
// A macro of at most maxEvents events is left as it is. Returns the number of events removed.
int cutMacroEvents(std::vector<MacroEvent>& events, int maxEvents);

// Loads a macro into a button assignment: KeyNumber := the event count brought into 0-63, KeyInfo
// events 0 to KeyNumber-1 := the file's first events in the order {type, L, H}; later events keep
// their contents. Used by the button page when a macro is chosen (the macro upload cuts what it
// sends itself, with cutMacroEvents).
void readMacroIntoAssignment(const QString& name, ButtonAssignment& assignment);
