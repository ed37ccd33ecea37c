#pragma once
// Repair of the per-user settings files (Config.ini, LangConfig.ini) and of the profile files
// when they cannot be used, and the one way a refused file is replaced.
//
// A per-user settings file that fails the screen is never opened: its keys read as the shipped file
// of its name holds them (readUserSettingsFile), and every write to it would be lost without a
// word. Such a file is replaced by a copy of the shipped file of the same name (by an empty file
// when there is none, or it fails the screen too, which reads as the defaults), and what stood at
// its path is kept aside under a name that says so ("Config.ini.refused-<date>-<time>" beside it).
// The user's slot profiles, macros and every other file are left as they are. The check runs at
// start-up (seedUserConfigDir) and before every write to one of the files; it may run on any
// thread.
//
// Every replacement is made whole first, beside the path, and takes the path by one rename once
// what stood there has been kept aside (replaceKeepingAside): the path holds the user's file until
// then, whatever moment the process is killed at, and holds the replacement after. What stands
// there is never followed, and never opened unless it is a regular file: a symbolic link is
// replaced itself, and what it points to stays untouched. A replacement that cannot be made (a full
// disk, a read-only folder) leaves the path as it was; the next check tries again. It runs under
// the lock of the settings writes (settingswrite.h), one at a time with them. Before a file gets
// its set-aside name it is recorded as it will be told (setasiderecord.h), so that a file set
// aside is told even when the process is killed before its notice opened.
//
// A slot's profile file that cannot be written in place (a symbolic link, a directory, a FIFO or
// a device in its place, or a regular file that fails the screen) is replaced the same way by the
// write of the slot's profile (SettingsWrite::replaceIfRefused, writeProfileFile).

#include <QDateTime>
#include <QString>

#include <functional>

class WorkingCopy;

struct SetAsideFile {
    enum Kind {
        SettingsFile,   // Config.ini or LangConfig.ini, reseeded from the shipped file
        ProfileFile,    // a slot's profile file, replaced by the profile the save (an apply) wrote
        GrownPastLimit, // a file a write would have made one the program refuses (settingswrite.h)
        SlotFileAtStart, // a slot's profile file the start could not use (ProfileSlots)
        MacroFile,      // a macro file that failed the screen, replaced by the editor's macro
        ProfileListFile, // a product's profile-list file that failed the screen, replaced by the list
        SettingsFileNotReplaced // Config.ini or LangConfig.ini refused at the start and not replaced:
                                // left as it is, nothing set aside
    };
    QString path;          // the file that was refused
    QString setAsidePath;  // where the refused file lies now; empty when nothing was set aside
    Kind kind = SettingsFile;
    // SlotFileAtStart: whether the file written in its place was written (the other kinds are
    // reported only once that is done).
    bool written = false;
    // SlotFileAtStart: the slot (0-4) and its name.
    int slot = -1;
    QString slotName;
};

// Makes the per-user settings file at `path` usable: nothing when it passes the screen, otherwise
// it is replaced and kept aside as described above, and reported once the replacement has taken
// the path. True when a settings object may now open it; false, with the path as it was and
// nothing reported, when the replacement could not be made or could not take the path.
bool repairUserSettingsFile(const QString& path);
// The start-up check of Config.ini and LangConfig.ini. A file that fails the screen and cannot be
// replaced (a full disk, a folder not writable) is reported as SettingsFileNotReplaced, once per
// start; the checks before the writes report nothing of it (the write fails and says so).
void repairUserSettingsFiles();

// True when a slot's profile file at `path` cannot be written in place: a symbolic link (dangling
// or not), anything but a regular file, or a regular file that fails the screen. A missing file can.
bool isRefusedProfileFile(const QString& path);

// Puts `replacement`, a working copy made whole beside the path it replaces (its target()), in
// that path's place by one rename, once what stands there is kept aside under a free name beside
// it that says it was refused, never followed:
// - a regular file: a second hard link, or a copy that is on the disk before the rename;
// - a symbolic link, dangling or not: a hard link of the link itself, or a new link with the same
//   target text (the link is replaced, never written through, and its target stays untouched);
// - a FIFO, a socket or a device, never opened: a hard link, or else renamed aside as a directory;
// - a directory: renamed aside right before the rename, so that the path is empty in between
//   (no bytes of the user's lie at it then).
// `file` describes the file as it will be told (its kind; for a slot its number and name): it is
// recorded so (recordSetAside), with the device and inode of what stands at the path, before
// anything gets the set-aside name, and leaves the record again when the replacement does not take
// the path. From the record's write until the rename (or its undo) the function holds the
// set-aside lock across processes (lockSetAsides, setasiderecord.h).
// The steps are announced (storage/filesteps.h) with `file.path`: UserFileSetAside once what stood
// there is kept aside, PathTaken after the rename. Fills in `file.setAsidePath` and sets
// `file.written`; nothing is reported. False, with the path as it was and nothing kept aside,
// when nothing stands at the path or what does could not be kept aside, the record is full (its
// 64 entries not yet answered: a file set aside then could not be told again after a kill), or the
// replacement could not take the path. Called with the lock of the settings writes held.
bool replaceKeepingAside(WorkingCopy& replacement, SetAsideFile& file);

// The time a set-aside name carries ("<file>.refused-<yyyyMMdd>-<HHmmss>"): the system's, unless a
// test sets a clock of its own (nullptr gives the system's back). Not while a file is set aside.
using SetAsideClock = QDateTime (*)();
void setSetAsideClock(SetAsideClock clock);

// Reports a file as the functions above report theirs.
void reportSetAside(const SetAsideFile& file);

// Every file set aside is reported once: to the handler, on the thread that set it aside; files
// set aside before a handler exists wait and are reported when it is set. An empty handler keeps
// later reports waiting.
using SetAsideHandler = std::function<void(const SetAsideFile&)>;
void setSetAsideHandler(SetAsideHandler handler);
