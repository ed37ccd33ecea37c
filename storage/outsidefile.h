#pragma once
// Files the user brings in from outside the program's folders (imports of macros, profiles and
// configurations). Such a file is opened once, without waiting on a FIFO or device; the open file
// must be a regular file; at most kMaxScreenedFileSize + 1 bytes of it are copied into a private
// temporary file, and only that copy is screened (screenSettingsFile) and then read. So the file
// cannot be swapped, grow or turn into something else between the checks and the read.

#include <QString>

class QTemporaryFile;

enum class OutsideCopyResult {
    Copied,          // the copy holds the whole file and passed the screen
    CannotOpen,      // missing or unreadable
    NotRegularFile,  // a directory, FIFO, device or socket
    TooLarge,        // more than kMaxScreenedFileSize bytes
    Refused,         // the copy fails the settings-file screen
    CopyFailed,      // the temporary file could not be created or written
};

// Copies the file at sourcePath into `copy`, which must not be open yet; it is opened (created
// private to the user, in the directory its template names) and left open, positioned at its end.
// On any result but Copied the copy is removed and must not be read.
OutsideCopyResult copyOutsideFile(const QString& sourcePath, QTemporaryFile& copy);

// Gives `copy`, made by copyOutsideFile and still open, the permissions any new file of the user's
// gets in its folder, so that it may take its place among the program's files by a rename: the
// system applies the process's umask (and a default ACL of the folder) to a file made there for a
// moment. False when they could not be found or given.
bool giveNewFileMode(QTemporaryFile& copy);
