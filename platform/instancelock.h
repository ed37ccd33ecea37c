#pragma once
// A per-user single-instance guard: an exclusive lock on a lock file, held for the life of the
// process. The system drops the lock when the process ends, however it ends, so a start after a
// crash or a kill succeeds. The lock itself is FileLock (platform/runtimefiles.h), which the OSD
// program shares; this class gives it Qt's strings and the program's logging.

#include "platform/runtimefiles.h"

#include <QString>

class InstanceLock {
public:
    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock named `name` in the runtime directory ($XDG_RUNTIME_DIR, else `fallbackDir`).
    // Returns false when another process (or another InstanceLock) holds it. A lock file that
    // cannot be created at all does not stop the program: that case returns true, as if this were
    // the only instance, and isHeld() stays false.
    bool acquire(const QString& name, const QString& fallbackDir);
    bool isHeld() const { return m_lock.isHeld(); }

    // The lock file's path: the directory, then the name percent-encoded (every character other
    // than ASCII letters, digits, "-", "_" and "~", so that "/" and ".." never form a path), then
    // ".lock".
    static QString lockFilePath(const QString& name, const QString& fallbackDir);

private:
    FileLock m_lock;
};
