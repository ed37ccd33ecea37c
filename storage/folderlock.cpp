#include "storage/folderlock.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

// How often a held lock is tried again while waiting for it.
constexpr std::chrono::milliseconds kRetryEvery{10};

} // namespace

FolderLock::FolderLock(const QString& folder, int waitMs)
{
    m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs > 0 ? waitMs : 0);
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_result = Taken;
            return;
        }
        const int err = errno;
        if (err == EINTR)
            continue;
        if (err != EWOULDBLOCK || std::chrono::steady_clock::now() >= giveUpAt) {
            m_result = err == EWOULDBLOCK ? Held : Unavailable;
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        std::this_thread::sleep_for(kRetryEvery);
    }
}

FolderLock::~FolderLock()
{
    // Closing the only descriptor of the open directory releases its lock.
    if (m_fd >= 0)
        ::close(m_fd);
}
