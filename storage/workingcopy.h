#pragma once
// A file made beside one of the program's settings files under a temporary name, written there,
// and renamed onto the file's path only when it is what the path should hold: the path keeps the
// file it had until one rename replaces it, so that a process killed at any moment leaves a file
// the next start reads.
//
// The temporary names are the file's own name followed by ".write-" or ".anew-" and six lower-case
// letters or digits, so that they end in none of the extensions the program reads (".prof",
// ".MSMACRO", ".ini", ".conf") and no listing of those takes one. A write of a file in the
// program's own folders removes what a killed write of the same file left behind there
// (removeWorkingLeftovers); anywhere else (a SAVE or an export into a folder of the user's, the
// folder a symbolic link's target lies in) a write removes only its own working files, and what a
// killed write left there stays.

#include <QFileDevice>
#include <QString>

// Makes `to` (which must not exist) another name of the regular file `from`: a second hard link,
// or, where the file system has none, a copy with the same permissions; with `flushCopy` such a
// copy is on the disk before the function returns. False when neither could be made (nothing is
// left at `to`).
bool linkOrCopyFile(const QString& from, const QString& to, bool flushCopy = false);

// Removes the working files that writes of `path` left behind when they were cut short, when the
// file lies in the per-user configuration folder or one of its sub-folders (compared as real
// paths). Only the names such a write can leave are removed: "<file>.write-XXXXXX" or
// "<file>.anew-XXXXXX" with a tag of the working copies' own alphabet, alone or followed by
// ".lock" or by a dot and six ASCII letters or digits (the lock and the temporary file of the
// settings layer writing it); only a regular file, judged without following a symbolic link.
void removeWorkingLeftovers(const QString& path);

class WorkingCopy {
public:
    enum Kind {
        Write, // the file with the write in it
        Anew,  // a file written anew in the file's place
    };
    // A free temporary name beside `path`, the path the working copy's rename replaces (a written
    // file's real path, symbolic links resolved; or the link itself when that is replaced); nothing
    // is made yet.
    WorkingCopy(const QString& path, Kind kind);
    // Removes what is left at the temporary name, unless it has taken the path.
    ~WorkingCopy();
    WorkingCopy(const WorkingCopy&) = delete;
    WorkingCopy& operator=(const WorkingCopy&) = delete;

    const QString& path() const { return m_path; }
    // The path the working copy replaces.
    const QString& target() const { return m_target; }
    // Starts the working copy as another name (linkOrCopyFile) of `from`; when `from` is empty or
    // missing, nothing stands at the temporary name and the write creates it. False when the
    // copy could not be made.
    bool startAs(const QString& from);
    // Gives the working copy `permissions` (those of the file it replaces).
    void setPermissions(QFileDevice::Permissions permissions);
    // Renames the working copy onto the file's path in one step. False, with the path as it was,
    // when it could not (a directory stands there, the folder is read-only).
    bool takePath();

private:
    QString m_target;
    QString m_path;
    bool m_taken = false;
};
