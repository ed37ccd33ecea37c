#pragma once
// An exclusive lock across processes on a folder itself: flock(2) on the directory, opened
// read-only, so that no file is made for it. Two processes (two installations of the program
// sharing one per-user folder) that lock the same folder take turns. Within one process a second
// lock of the folder, on another descriptor, waits for the first like another process would:
// callers order it after their own in-process locks and take it once per operation.
// The lock goes with the object, or with the process however it ends, so it never goes stale.

#include <QString>

class FolderLock {
public:
    enum Result {
        Taken,       // held by this object now
        Held,        // another holder kept it for the whole wait
        Unavailable  // the folder cannot be opened or locked (missing, no locks on its file system)
    };

    // Takes the lock on `folder`; while another holder has it, tries again until `waitMs`
    // milliseconds have passed (0: one try).
    FolderLock(const QString& folder, int waitMs);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Result result() const { return m_result; }

private:
    int m_fd = -1;
    Result m_result = Unavailable;
};
