#pragma once
// The record of files set aside whose notice has not been answered yet, so that every set-aside is
// told at least once, even when the process is killed, quits or the session ends between the
// moment its file was set aside and the moment the user answered its notice with OK.
//
// The record is a small file of the program's own in the per-user configuration folder
// ("SetAsideNotices"): a heading line starting with "#", then one line per entry, its fields
// separated by tabs and each percent-encoded: the kind, the slot (-1 but for a slot's file at the
// start), whether the replacement was written, the file relative to the configuration folder, its
// set-aside name, the slot's name, and the device and inode of what stood at the path as it was
// set aside. For example (tabs shown as "|"):
//   slot-at-start|2|1|Profile%2FWork.prof|Work.prof.refused-20261216-183001|Work|2049|1835012
// An entry is written, and on the disk, before the file it describes gets its set-aside name
// (replaceKeepingAside, settingsrepair.h), and it leaves the record when its notice is answered
// with OK (settingsnotice in the application); a notice that ended any other way leaves it for the
// next start.
//
// At the next start the entries of earlier runs are looked at before the start's own repairs:
// - the set-aside name and the path are one file, the one the entry was written for: the
//   replacement never took the path; that second name is removed and the entry dropped, the file
//   being dealt with again by this start;
// - they are one file, but not that one (a hard link of the user's, an entry this program did not
//   write, or one of an older record without the device and inode): nothing is removed or told,
//   and the entry is dropped;
// - otherwise the entry is told after the start's own notices, in the order recorded, when its
//   set-aside file still exists.
//
// The record is read like any file from outside: never through a symbolic link, a regular file of
// at most 64 KiB, at most 64 entries, each file and set-aside name once. An entry is used only when
// it names one of the program's own files (Config.ini, LangConfig.ini, a profile file, a macro
// file or a product's profile list) in the configuration folder or a real directory directly in
// it (not a symbolic link), a set-aside name beside it of exactly the form the program gives
// ("<file>.refused-<yyyyMMdd>-<HHmmss>", or that followed by "-<n>"), and for a slot's file the
// slot's own name. Any other entry is dropped without a word and removes nothing. A file outside
// the program's folders (an exported file) is not recorded: its set-aside is told only in the
// session that made it.
//
// Within a process the record is written and read under the lock of the settings writes
// (settingsWriteMutex), from any thread. Across processes (two installations sharing the per-user
// folder) the record and each set-aside, from its entry's write until the rename or its undo, are
// guarded by an exclusive lock on the configuration folder itself (lockSetAsides), taken after the
// lock of the settings writes, once per operation, and never while a notice is open. It orders
// the set-asides and the record only, not two processes' writes of the files themselves.

#include "storage/folderlock.h"
#include "storage/settingsrepair.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

// What stood at a file's path as it was set aside (lstat, not followed).
struct SetAsideIdentity {
    quint64 device = 0;
    quint64 inode = 0;
};

// The record's path: "SetAsideNotices" in the per-user configuration folder.
QString setAsideRecordPath();

// The lock across processes on the configuration folder. Taken with the lock of the settings
// writes held. When another process holds it, waits up to two seconds (or what
// setSetAsideLockWait set) and gives Held; the caller then goes on without it, but for the start,
// which leaves the record as it is (collectEarlierSetAsides).
FolderLock lockSetAsides();
// The longest wait for lockSetAsides, in milliseconds; a negative value gives the two seconds back.
void setSetAsideLockWait(int ms);

// What recordSetAside did with an entry.
enum class SetAsideRecording {
    Recorded,  // on the disk
    // Not one of the program's own files, or the record could not be written (a full disk, a
    // read-only folder): the set-aside goes on and is told in this session only.
    NotRecorded,
    // The record already holds its 64 entries, none of them told yet: nothing was written, and the
    // file must not be set aside (replaceKeepingAside then leaves it at its path).
    Full,
};
// Adds the file, as it will be told, with what stands at its path, to the record, on the disk
// before the function returns. Never writes more than 64 entries. Called with the lock of the
// settings writes held, and lockSetAsides tried.
SetAsideRecording recordSetAside(const SetAsideFile& file, const SetAsideIdentity& was);
// Removes the entry of the file's set-aside name, if any. `locksHeld`: the caller holds the lock of
// the settings writes and has tried lockSetAsides; otherwise the function takes both.
void unrecordSetAside(const SetAsideFile& file, bool locksHeld);

// The start, before its own repairs: removes what a cut-short write of the record left, reads the
// record, drops what cannot be used and every entry whose replacement never took the path (with
// its second name of the file), and keeps the others to be told (takeEarlierSetAsides). The record
// then holds those others alone.
void collectEarlierSetAsides();
// The entries collected by the start whose set-aside file still exists, in the order recorded, and
// forgets them here (they stay in the record until their notice is answered with OK).
QVector<SetAsideFile> takeEarlierSetAsides();
// The start, after its own repairs: reports each of takeEarlierSetAsides() (reportSetAside).
void reportEarlierSetAsides();
