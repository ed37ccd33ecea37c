#pragma once
// A FIFO that nothing in the process may open while the watch lives: an open of a FIFO waits
// until its other end is opened, and a read of it until something is written or every writer has
// closed it, so code that opens one where it should not would hang the test until the test's
// time limit. The watch holds both ends of the FIFO itself, so that an open for reading, for
// writing or for both returns at once, and a thread of its own learns of every open of the FIFO
// (inotify, under whatever name it then has: the watch follows the FIFO, not its path) and ends
// the test process at once with a fatal error that names the FIFO; what opened it could still
// wait for ever in a read. The test's own looks at the FIFO (stat, lstat, link, rename) are no
// opens. Nothing waits while nothing opens it: the thread sleeps in poll() until an open or the
// end of the watch.
//
// Header-only; Linux.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class FifoOpenWatch {
public:
    // Watches the FIFO at `path` (which must be one). isWatching() says whether the watch stands.
    explicit FifoOpenWatch(const QString& path) : m_path(path)
    {
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISFIFO(st.st_mode))
            return;
        // The reader first: a writer opened without waiting needs one. Both before the watch, so
        // that they are not seen as opens.
        m_reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        m_notify = ::inotify_init1(IN_CLOEXEC);
        if (m_reader < 0 || m_writer < 0 || m_notify < 0 || ::pipe2(m_stop, O_CLOEXEC) != 0)
            return;
        if (::inotify_add_watch(m_notify, name.constData(), IN_OPEN) < 0)
            return;
        m_thread = std::thread([this] { watch(); });
    }
    ~FifoOpenWatch()
    {
        stop();
        for (const int fd : {m_reader, m_writer, m_notify, m_stop[0], m_stop[1]}) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    FifoOpenWatch(const FifoOpenWatch&) = delete;
    FifoOpenWatch& operator=(const FifoOpenWatch&) = delete;

    bool isWatching() const { return m_thread.joinable(); }

    // Ends the watch: an open before the call has ended the process already, or ends it now.
    void stop()
    {
        if (!m_thread.joinable())
            return;
        const char byte = 0;
        while (::write(m_stop[1], &byte, 1) < 0 && errno == EINTR) {
        }
        m_thread.join();
    }

private:
    void watch() const
    {
        pollfd fds[2] = {{m_notify, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        for (;;) {
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                qFatal("cannot watch the FIFO %s (errno %d)", qPrintable(m_path), errno);
            }
            // An open is queued before the stop that follows it, and poll() reports both.
            if (fds[0].revents & POLLIN)
                qFatal("the FIFO %s was opened: an open or a read of it can wait for ever", qPrintable(m_path));
            if (fds[1].revents & POLLIN)
                return;
        }
    }

    QString m_path;
    int m_reader = -1;
    int m_writer = -1;
    int m_notify = -1;
    int m_stop[2] = {-1, -1};
    std::thread m_thread;
};
