#pragma once
// Ways to make the program's file writes fail for real, through the system's own file calls, that
// hold for root as for any other user (the tests run as root in CI, where file modes alone stop
// nothing).
//
// FullDisk: the process's file-size limit (RLIMIT_FSIZE) is lowered while the object lives, so
// that a write past that size fails, as it does on a full disk (EFBIG where a disk gives ENOSPC;
// the signal the limit raises is ignored meanwhile). With a limit of 0 every write of a byte
// fails, the settings layer's lock file included; with a larger one small files are written and
// large ones are not. The limit binds root too and is process-wide, so it also holds on the apply
// worker's thread.
//
// ReadOnlyFolders: the folders lose their write permission while the object lives. For root the
// calling thread also gives up the capability that lets root ignore file modes
// (CAP_DAC_OVERRIDE) from its effective set; threads it starts meanwhile (the apply worker)
// inherit that. Everything is put back when the object ends.
//
// WriteFailure and whileWritesFail: the three ways the tests make a save of the configuration
// meet failing writes, each a row of a test table.

#include "storage/paths.h"

#include <QFile>
#include <QStringList>
#include <QVector>

#include <csignal>
#include <functional>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

class FullDisk {
public:
    explicit FullDisk(rlim_t bytesLeft = 0)
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        m_ok = ::sigaction(SIGXFSZ, &ignore, &m_oldAction) == 0 && ::getrlimit(RLIMIT_FSIZE, &m_oldLimit) == 0;
        if (!m_ok)
            return;
        struct rlimit limit = m_oldLimit;
        limit.rlim_cur = bytesLeft;
        m_ok = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_oldLimit);
        ::sigaction(SIGXFSZ, &m_oldAction, nullptr);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // False when the limit could not be set.
    bool active() const { return m_ok; }

private:
    struct sigaction m_oldAction {};
    struct rlimit m_oldLimit {};
    bool m_ok = false;
};

class ReadOnlyFolders {
public:
    explicit ReadOnlyFolders(const QStringList& folders) : m_folders(folders)
    {
        const QFile::Permissions writable = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
        for (const QString& f : m_folders) {
            m_modes.append(QFile::permissions(f));
            m_ok = QFile::setPermissions(f, m_modes.last() & ~writable) && m_ok;
        }
        if (::geteuid() != 0)
            return;
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (::syscall(SYS_capget, &m_header, m_caps) != 0) {
            m_ok = false;
            return;
        }
        __user_cap_data_struct reduced[2] = {m_caps[0], m_caps[1]};
        reduced[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
        m_capsChanged = ::syscall(SYS_capset, &m_header, reduced) == 0;
        m_ok = m_ok && m_capsChanged;
    }
    ~ReadOnlyFolders()
    {
        if (m_capsChanged)
            ::syscall(SYS_capset, &m_header, m_caps);
        for (int i = 0; i < m_folders.size(); ++i)
            QFile::setPermissions(m_folders.at(i), m_modes.at(i));
    }
    ReadOnlyFolders(const ReadOnlyFolders&) = delete;
    ReadOnlyFolders& operator=(const ReadOnlyFolders&) = delete;

    // False when a folder's mode or, for root, the capability could not be changed.
    bool active() const { return m_ok; }

private:
    QStringList m_folders;
    QVector<QFile::Permissions> m_modes;
    __user_cap_header_struct m_header {};
    __user_cap_data_struct m_caps[2] {};
    bool m_capsChanged = false;
    bool m_ok = true;
};

// No room at all; room for Config.ini but not for a profile file of some 200 kB; the per-user
// configuration folder and its profile folder read-only.
enum WriteFailure { DiskFull, DiskNearlyFull, FolderReadOnly };

// Runs `write` while the writes fail as `failure` (a WriteFailure) says. False when that could not
// be set up; `write` has then not run.
inline bool whileWritesFail(int failure, const std::function<void()>& write)
{
    if (failure == FolderReadOnly) {
        QString profileDir = profileDirPath();
        profileDir.chop(1);
        ReadOnlyFolders readOnly({configDirPath(), profileDir});
        if (!readOnly.active())
            return false;
        write();
        return true;
    }
    FullDisk full(failure == DiskFull ? 0 : 64 * 1024);
    if (!full.active())
        return false;
    write();
    return true;
}
