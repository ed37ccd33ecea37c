#pragma once
// The record of files set aside whose notice has not been shown yet, so that a set-aside is told
// even when the process is killed between the moment its file was set aside and the moment its
// notice opened.
//
// The record is a small file of the program's own in the per-user configuration folder
// ("SetAsideNotices"). An entry is written, and on the disk, before the file it describes gets its
// set-aside name (replaceKeepingAside, settingsrepair.h), and it leaves the record when its notice
// opens (settingsnotice in the application). At the next start the entries of earlier runs are
// looked at before the start's own repairs: one whose set-aside name is still a second name of the
// file at the path (the replacement never took the path) is dropped with that second name, the
// file being dealt with again by this start; the others are told after the start's own notices,
// in the order they were recorded, when their set-aside file still exists.
//
// The record is read like any file from outside: never through a symbolic link, a regular file of
// at most a few kilobytes, and an entry is used only when it names one of the program's own files
// (Config.ini, LangConfig.ini, a profile file, a macro file or a product's profile list, in the
// program's folders) and a set-aside name beside it of exactly the form the program gives
// ("<file>.refused-<yyyyMMdd>-<HHmmss>", or that followed by "-<n>"). Any other entry is dropped
// without a word and removes nothing. A file outside the program's folders (an exported file) is
// not recorded: its set-aside is told only in the session that made it.
//
// The record is written and read under the lock of the settings writes (settingsWriteMutex), from
// any thread.

#include "storage/settingsrepair.h"

#include <QString>
#include <QVector>

// The record's path: "SetAsideNotices" in the per-user configuration folder.
QString setAsideRecordPath();

// Adds the file, as it will be told, to the record, on the disk before the function returns.
// False when it is not one of the program's own files or the record could not be written (a full
// disk, a read-only folder); the set-aside then goes on and is told in this session only. Called
// with the lock of the settings writes held.
bool recordSetAside(const SetAsideFile& file);
// Removes the entry of the file's set-aside name, if any. `lockHeld`: the caller holds the lock of
// the settings writes; otherwise the function takes it.
void unrecordSetAside(const SetAsideFile& file, bool lockHeld);

// The start, before its own repairs: reads the record, drops what cannot be used and every entry
// whose replacement never took the path (with its second name of the file), and keeps the others
// to be told (takeEarlierSetAsides). The record then holds those others alone.
void collectEarlierSetAsides();
// The entries collected by the start whose set-aside file still exists, in the order recorded, and
// forgets them here (they stay in the record until their notice opens).
QVector<SetAsideFile> takeEarlierSetAsides();
// The start, after its own repairs: reports each of takeEarlierSetAsides() (reportSetAside).
void reportEarlierSetAsides();
