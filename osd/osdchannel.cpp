// The notice channel's socket: path, sender and receiver (declared in osdchannel.h).

#include "osd/osdchannel.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The configuration program's per-user directory below the configuration home; the runtime
// directory falls back to it when the session has none.
constexpr char kFallbackBelowConfigHome[] = "/mousecfg/Configs";

constexpr unsigned char kAnswer = 1;

std::string errorText(int err)
{
    char buffer[128];
    return ::strerror_r(err, buffer, sizeof buffer);
}

void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

bool fillAddress(const std::string& path, sockaddr_un& address)
{
    if (!osdSocketPathFits(path))
        return false;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool peerIsOwnUser(int fd)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0
           && length == sizeof credentials && credentials.uid == ::geteuid();
}

// Waits until fd is ready for `events` or the deadline passes; false on timeout or error.
bool waitFor(int fd, short events, int64_t deadlineMs)
{
    for (;;) {
        const int64_t left = deadlineMs - osdMonotonicMs();
        if (left <= 0)
            return false;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left));
        if (n > 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
    }
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

OsdSendResult connectBefore(int fd, const sockaddr_un& address, int64_t deadlineMs)
{
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return OsdSendResult::Answered;
        switch (errno) {
        case EINTR:
            continue;
        case ENOENT:
        case ECONNREFUSED:
        case ENOTDIR:
            return OsdSendResult::NotRunning;
        case EAGAIN:
            // The OSD's queue of connections is full: it is busy; try again shortly.
            if (osdMonotonicMs() >= deadlineMs)
                return OsdSendResult::TimedOut;
            ::poll(nullptr, 0, 10);
            continue;
        case EINPROGRESS: {
            if (!waitFor(fd, POLLOUT, deadlineMs))
                return OsdSendResult::TimedOut;
            int err = 0;
            socklen_t length = sizeof err;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &length) != 0 || err != 0)
                return err == ECONNREFUSED ? OsdSendResult::NotRunning : OsdSendResult::Failed;
            return OsdSendResult::Answered;
        }
        default:
            return OsdSendResult::Failed;
        }
    }
}

}  // namespace

int64_t osdMonotonicMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

std::string osdRuntimeDir()
{
    return runtimeDir(userConfigHome() + kFallbackBelowConfigHome);
}

std::string osdSocketPath(const std::string& dir)
{
    return dir + '/' + percentEncodeFileName(osdUtf8(kOsdWindowTitle)) + ".sock";
}

bool osdSocketPathFits(const std::string& path)
{
    return !path.empty() && path.size() < sizeof(sockaddr_un::sun_path)
           && path.find('\0') == std::string::npos;
}

const char* osdSendResultName(OsdSendResult result)
{
    switch (result) {
    case OsdSendResult::Answered:
        return "answered";
    case OsdSendResult::NotRunning:
        return "not running";
    case OsdSendResult::TimedOut:
        return "timed out";
    case OsdSendResult::Failed:
        return "failed";
    case OsdSendResult::PathTooLong:
        return "socket path too long";
    }
    return "?";
}

OsdSendResult sendOsdMessage(const OSDMessage& message, const std::string& socketPath, int timeoutMs)
{
    const auto bytes = encodeOsdMessage(message);
    return sendOsdBytes(bytes.data(), bytes.size(), socketPath, timeoutMs);
}

OsdSendResult sendOsdBytes(const void* data, std::size_t size, const std::string& socketPath,
                           int timeoutMs)
{
    sockaddr_un address{};
    if (!fillAddress(socketPath, address))
        return OsdSendResult::PathTooLong;
    const int64_t deadlineMs = osdMonotonicMs() + (timeoutMs > 0 ? timeoutMs : 0);

    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0)
        return OsdSendResult::Failed;
    const OsdSendResult connected = connectBefore(socket.get(), address, deadlineMs);
    if (connected != OsdSendResult::Answered)
        return connected;
    // Whoever listens there must be this user's OSD; notices go to nobody else.
    if (!peerIsOwnUser(socket.get()))
        return OsdSendResult::Failed;

    const auto* next = static_cast<const unsigned char*>(data);
    std::size_t left = size;
    while (left > 0) {
        const ssize_t n = ::send(socket.get(), next, left, MSG_NOSIGNAL);
        if (n > 0) {
            next += n;
            left -= static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!waitFor(socket.get(), POLLOUT, deadlineMs))
                return OsdSendResult::TimedOut;
        } else {
            return OsdSendResult::Failed;
        }
    }
    // The end of the writing side ends the record.
    ::shutdown(socket.get(), SHUT_WR);

    for (;;) {
        unsigned char answer = 0;
        const ssize_t n = ::recv(socket.get(), &answer, 1, 0);
        if (n == 1)
            return OsdSendResult::Answered;
        if (n == 0)
            return OsdSendResult::Failed;
        if (errno != EAGAIN && errno != EINTR)
            return OsdSendResult::Failed;
        if (!waitFor(socket.get(), POLLIN, deadlineMs))
            return OsdSendResult::TimedOut;
    }
}

OsdReceiver::~OsdReceiver()
{
    close();
}

bool OsdReceiver::listen(const std::string& path, const FileLock& instanceLock, std::string* error)
{
    close();
    sockaddr_un address{};
    if (!fillAddress(path, address)) {
        setError(error, "the socket path is too long for a socket address: " + path);
        return false;
    }
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0)
        makeDirectories(path.substr(0, slash));

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        setError(error, "no socket: " + errorText(errno));
        return false;
    }
    const auto bindSocket = [&] {
        // The socket file is made with mode 0600 from the start (the OSD is single-threaded
        // while it sets up, so the process-wide mask is changed for this call only).
        const mode_t oldMask = ::umask(0177);
        const int result = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        const int err = errno;
        ::umask(oldMask);
        errno = err;
        return result == 0;
    };
    bool bound = bindSocket();
    if (!bound && errno == EADDRINUSE && instanceLock.isHeld()) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && ::unlink(path.c_str()) == 0)
            bound = bindSocket();
        else
            errno = EADDRINUSE;
    }
    if (!bound || ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, static_cast<int>(kMaxPending)) != 0) {
        const int err = errno;
        if (bound)
            ::unlink(path.c_str());
        ::close(fd);
        setError(error, "cannot listen at " + path + ": " + errorText(err));
        return false;
    }
    struct stat st {};
    ::lstat(path.c_str(), &st);
    m_listenFd = fd;
    m_path = path;
    m_device = st.st_dev;
    m_inode = st.st_ino;
    return true;
}

void OsdReceiver::close()
{
    for (Connection& connection : m_pending)
        ::close(connection.fd);
    m_pending.clear();
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        // Only the socket this receiver made, should something else have replaced it.
        struct stat st {};
        if (::lstat(m_path.c_str(), &st) == 0 && st.st_dev == m_device && st.st_ino == m_inode)
            ::unlink(m_path.c_str());
    }
    m_listenFd = -1;
    m_path.clear();
}

void OsdReceiver::pollFds(std::vector<pollfd>& fds) const
{
    if (m_listenFd >= 0)
        fds.push_back(pollfd{m_listenFd, POLLIN, 0});
    for (const Connection& connection : m_pending)
        fds.push_back(pollfd{connection.fd, POLLIN, 0});
}

int OsdReceiver::msUntilNextTimeout(int64_t nowMs) const
{
    int64_t earliest = -1;
    for (const Connection& connection : m_pending) {
        const int64_t left = connection.deadlineMs > nowMs ? connection.deadlineMs - nowMs : 0;
        if (earliest < 0 || left < earliest)
            earliest = left;
    }
    return static_cast<int>(earliest);
}

void OsdReceiver::acceptPending(int64_t nowMs, const Handler& handler)
{
    if (m_listenFd < 0)
        return;
    // A table's worth of connections per round at most, so that a stream of them does not hold
    // up the rest of the event loop; the others wait in the socket's queue for the next round.
    for (std::size_t taken = 0; taken < kMaxPending;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        ++taken;
        // Only this user's programs may send notices; anyone else is hung up on unheard.
        if (!peerIsOwnUser(fd)) {
            ::close(fd);
            continue;
        }
        Connection connection;
        connection.fd = fd;
        connection.deadlineMs = nowMs + kConnectionTimeoutMs;
        connection.data.reserve(kOsdMessageSize + 1);
        // A sender writes its record as soon as it is connected: most records are there already
        // and are handled and answered at once, whoever else is connected.
        if (!serve(connection, handler)) {
            ::close(fd);
            continue;
        }
        // A full table gives up the connection that has waited longest, so that peers that
        // connect and send nothing never keep a sender's notice out.
        if (m_pending.size() >= kMaxPending) {
            ::close(m_pending.front().fd);
            m_pending.erase(m_pending.begin());
        }
        m_pending.push_back(std::move(connection));
    }
}

bool OsdReceiver::serve(Connection& connection, const Handler& handler)
{
    bool ended = false;
    while (connection.data.size() <= kOsdMessageSize) {
        unsigned char buffer[kOsdMessageSize + 1];
        const std::size_t room = kOsdMessageSize + 1 - connection.data.size();
        const ssize_t n = ::recv(connection.fd, buffer, room, 0);
        if (n > 0) {
            connection.data.insert(connection.data.end(), buffer, buffer + n);
        } else if (n == 0) {
            ended = true;
            break;
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN) {
            break;
        } else {
            return false;
        }
    }
    // More than a record is a wrong size whatever follows; no need to read to its end.
    if (!ended && connection.data.size() <= kOsdMessageSize)
        return true;
    if (handler)
        handler(connection.data.data(), connection.data.size());
    ::send(connection.fd, &kAnswer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    return false;
}

void OsdReceiver::process(int64_t nowMs, const Handler& handler)
{
    acceptPending(nowMs, handler);
    std::vector<Connection> kept;
    for (Connection& connection : m_pending) {
        if (serve(connection, handler) && connection.deadlineMs > nowMs)
            kept.push_back(std::move(connection));
        else
            ::close(connection.fd);
    }
    m_pending.swap(kept);
}
