#pragma once
// Per-user files of a running program, in plain C++ (no Qt), so that the configuration program
// and the OSD program name and lock them alike:
// - percentEncodeFileName: any name as one safe file-name component;
// - userConfigHome and runtimeDir: the per-user runtime directory ($XDG_RUNTIME_DIR) and its
//   fallback when the session has none;
// - FileLock: the single-instance lock, an exclusive flock on "<name>.lock" in a directory, held
//   until the lock is released or the process ends (however it ends, so no lock goes stale).
// The program's own names (its lock names, its fallback directory) are passed in by the caller.
// Paths are byte strings in the system's encoding. Every function may be called from any thread.

#include <string>
#include <string_view>

// Percent-encodes `name` (taken as bytes, UTF-8 for text) so that it forms exactly one file-name
// component: ASCII letters, digits, "-", "_" and "~" stand as they are; every other byte becomes
// "%" and two upper-case hex digits. "." is encoded too, so the result is never "." or ".." and
// never names a hidden file; "/" and NUL never appear.
std::string percentEncodeFileName(std::string_view name);

// The per-user configuration home: $XDG_CONFIG_HOME when set and not empty, else $HOME/.config
// (HOME taken as "/" when unset or empty); trailing "/" removed except for the root itself.
std::string userConfigHome();

// The per-user runtime directory: $XDG_RUNTIME_DIR when it is set and names an existing
// directory, else `fallbackDir`.
std::string runtimeDir(const std::string& fallbackDir);

// Creates `path` and its missing parents (new directories with mode 0700). True when the
// directory exists afterwards.
bool makeDirectories(const std::string& path);

// The lock file of `name` in `dir`: dir + "/" + percentEncodeFileName(name) + ".lock".
std::string lockFilePath(const std::string& dir, std::string_view name);

class FileLock {
public:
    enum Result {
        Taken,        // this object holds the lock now
        Busy,         // another holder (another process, or another FileLock) has it
        Unavailable,  // the lock file cannot be created or locked; error() says why
    };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates `dir` when missing, opens the lock file of `name` there (created with mode 0600,
    // never through a symbolic link, not inherited by programs this one starts) and takes an
    // exclusive lock on it without waiting. A lock already held by this object is released first.
    Result acquire(const std::string& dir, std::string_view name);
    void release();

    bool isHeld() const { return m_fd >= 0; }
    const std::string& path() const { return m_path; }
    // Why the last acquire() returned Unavailable.
    const std::string& error() const { return m_error; }

private:
    int m_fd = -1;
    std::string m_path;
    std::string m_error;
};
