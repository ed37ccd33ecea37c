#pragma once
// Repair of the per-user settings files (Config.ini, LangConfig.ini) and of the slots' profile
// files when they fail the settings-file screen.
//
// A per-user settings file that fails the screen is never opened: its keys read as their
// defaults, and every write to it would be lost without a word. Such a file is moved aside under a
// name that says so ("Config.ini.refused-<date>-<time>" beside it), and the shipped file of the
// same name is copied in its place (when there is none, or it fails the screen too, the file stays
// missing, which reads as defaults and is created by the next write). The user's slot profiles,
// macros and every other file are left as they are. The check runs at start-up
// (seedUserConfigDir) and before every write to one of the files; it may run on any thread.
//
// A slot's profile file that the save cannot write in place (a symbolic link, a directory, a FIFO
// or a device in its place, or a regular file that fails the screen) is moved aside the same way,
// and the save then writes the slot's profile afresh. What stands there is renamed, never
// followed: a symbolic link is moved itself and what it points to stays untouched.

#include <QString>

#include <functional>

struct SetAsideFile {
    enum Kind {
        SettingsFile,   // Config.ini or LangConfig.ini, reseeded from the shipped file
        ProfileFile,    // a slot's profile file, written afresh by the save (an apply) that set it aside
        GrownPastLimit, // a file a write would have made one the program refuses (settingswrite.h)
        SlotFileAtStart, // a slot's profile file the start could not use (ProfileSlots)
        MacroFile,      // a macro file that failed the screen, replaced by the editor's macro
        ProfileListFile // a product's profile-list file that failed the screen, replaced by the list
    };
    QString path;          // the file that was refused
    QString setAsidePath;  // where the refused file lies now; empty when it could not be moved
    Kind kind = SettingsFile;
    // SlotFileAtStart: whether the file written in its place was written (the other kinds that
    // write in the file's place report it only once that is done).
    bool written = false;
    // SlotFileAtStart: the slot (0-4) and its name.
    int slot = -1;
    QString slotName;
};

// Makes the per-user settings file at `path` usable: nothing when it passes the screen, otherwise
// it is set aside and reseeded as described above. True when a settings object may now open it.
bool repairUserSettingsFile(const QString& path);
// The start-up check of Config.ini and LangConfig.ini.
void repairUserSettingsFiles();

// True when a slot's profile file at `path` cannot be written in place: a symbolic link (dangling
// or not), anything but a regular file, or a regular file that fails the screen. A missing file can.
bool isRefusedProfileFile(const QString& path);
// Moves whatever stands at `path` aside and reports it (kind ProfileFile). False, with nothing
// reported, when it could not be moved. With `unreported`, a file moved aside is described there
// instead, for the caller to report (reportSetAside) once it knows what took its place.
bool setAsideProfileFile(const QString& path, SetAsideFile* unreported = nullptr);

// Gives the regular file at `path` a second name beside it that says it was refused, as the
// functions above name what they move aside: a second hard link, or else a copy. The file itself stays where it is,
// so that the path is never empty; what later takes its place leaves the user's bytes under the
// second name. Fills in `file.path` and `file.setAsidePath`; nothing is reported. False when
// neither could be made.
bool keepFileAside(const QString& path, SetAsideFile& file);
// Reports a file as the functions above report theirs.
void reportSetAside(const SetAsideFile& file);

// Every file set aside is reported once: to the handler, on the thread that set it aside; files
// set aside before a handler exists wait and are reported when it is set. An empty handler keeps
// later reports waiting.
using SetAsideHandler = std::function<void(const SetAsideFile&)>;
void setSetAsideHandler(SetAsideHandler handler);
