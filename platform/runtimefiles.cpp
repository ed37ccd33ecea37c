/*
 * Builds per-user paths from the XDG environment and takes a single-instance lock with flock. Lock
 * names are percent-encoded into one file-name component, and the lock directory is created on
 * demand. FileLock keeps the open descriptor, whose lifetime is the lock's, so closing it in
 * release or the destructor gives the lock up.
 */
#include "platform/runtimefiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool isDirectory(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// strerror is not safe across threads; the GNU strerror_r is.
std::string errorText(int err)
{
    char buffer[128];
    // The GNU variant returns a pointer that may or may not be the buffer; it is copied into the
    // string before the buffer goes out of scope.
    return ::strerror_r(err, buffer, sizeof buffer);
}

void chopTrailingSlashes(std::string& path)
{
    // A lone "/" is kept, so the root never becomes empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
}

}  // namespace

std::string percentEncodeFileName(std::string_view name)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Three bytes per input byte is the most the encoding can produce.
    encoded.reserve(name.size() * 3);
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Example: "a.b" becomes "a%2Eb", and the byte 0xC3 becomes "%C3".
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
                           || (byte >= '0' && byte <= '9') || byte == '-' || byte == '_'
                           || byte == '~';
        if (plain) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

std::string userConfigHome()
{
    std::string home = environment("XDG_CONFIG_HOME");
    if (home.empty()) {
        home = environment("HOME");
        chopTrailingSlashes(home);
        // Example: HOME="/home/u/" gives "/home/u/.config"; HOME unset, empty or "/" gives
        // "/.config".
        if (home.empty() || home == "/")
            home.clear();
        home += "/.config";
    }
    chopTrailingSlashes(home);
    return home;
}

std::string runtimeDir(const std::string& fallbackDir)
{
    std::string dir = environment("XDG_RUNTIME_DIR");
    // An unset variable gives empty text, which isDirectory rejects; the fallback is returned as
    // given, without trimming.
    if (!isDirectory(dir))
        return fallbackDir;
    chopTrailingSlashes(dir);
    return dir;
}

bool makeDirectories(const std::string& path)
{
    if (path.empty())
        return false;
    if (isDirectory(path))
        return true;
    // Every prefix that ends before a "/", then the whole path.
    for (std::size_t pos = path.find('/', 1);; pos = path.find('/', pos + 1)) {
        // For "/a/b" the prefixes are "/a" and then "/a/b"; a relative "a/b" starts with "a".
        const std::string prefix = path.substr(0, pos);
        // An existing entry is accepted here, so the final check decides; it also catches a prefix
        // that exists as a plain file.
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (pos == std::string::npos)
            break;
    }
    return isDirectory(path);
}

std::string lockFilePath(const std::string& dir, std::string_view name)
{
    std::string path = dir;
    path += '/';
    path += percentEncodeFileName(name);
    path += ".lock";
    return path;
}

FileLock::~FileLock()
{
    release();
}

void FileLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

FileLock::Result FileLock::acquire(const std::string& dir, std::string_view name)
{
    release();
    m_error.clear();
    m_path = lockFilePath(dir, name);
    // Its result is not checked: a missing directory shows up as the open failure below.
    makeDirectories(dir);
    const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_error = errorText(errno);
        return Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved before close, which may overwrite it.
        const int err = errno;
        ::close(fd);
        // flock locks belong to the open file description, so a second FileLock in this process,
        // with its own descriptor, also gets Busy.
        if (err == EWOULDBLOCK)
            return Busy;
        m_error = errorText(err);
        return Unavailable;
    }
    m_fd = fd;
    return Taken;
}
