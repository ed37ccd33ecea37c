#pragma once
// A per-user single-instance guard: an exclusive lock on a lock file, held for the life of the
// process. The system drops the lock when the process ends, however it ends, so a start after a
// crash or a kill succeeds.

#include <QString>

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock named `name` in the runtime directory ($XDG_RUNTIME_DIR, else `fallbackDir`).
    // Returns false when another process (or another InstanceLock) holds it. A lock file that
    // cannot be created at all does not stop the program: that case returns true, as if this were
    // the only instance, and isHeld() stays false.
    bool acquire(const QString& name, const QString& fallbackDir);
    bool isHeld() const { return m_fd >= 0; }

    // The lock file's path: the directory, then the name with every character other than ASCII
    // letters, digits, "-", "_" and "." percent-encoded (so "/" and ".." never form a path), then
    // ".lock".
    static QString lockFilePath(const QString& name, const QString& fallbackDir);

private:
    int m_fd = -1;
};
