#pragma once
// The notice channel between the configuration program and the OSD program, in plain C++ (no Qt),
// included by both: the notice record OSDMessage with its 1044 bytes on the wire, the channel's
// socket, the blocking send of the configuration program and the receiving side of the OSD.
//
// The channel is a Unix stream socket at <runtime dir>/<OSD window title, percent-encoded>.sock
// with mode 0600, where the runtime dir is $XDG_RUNTIME_DIR or, without one, the per-user
// $XDG_CONFIG_HOME/mousecfg/Configs. One connection carries one notice: the sender writes the
// record's 1044 bytes and shuts its writing side; the OSD reads to the end, handles the record
// (shows it, takes it down, or refuses it when it is not exactly 1044 bytes; for a quit notice
// before it quits) and answers one byte, 1. Each side serves only a peer of its own user. A
// socket path too long for a Unix socket address is refused, never cut.
//
// Nothing here keeps global state: sendOsdMessage may run on any thread (the configuration
// program runs it off its GUI thread); OsdReceiver belongs to the thread that created it.

#include "platform/runtimefiles.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct pollfd;

constexpr std::size_t kOsdMessageSize = 1044;
constexpr int kOsdStringUnits = 256;

// Modes of a notice; any value other than quit and colour band is text.
constexpr int32_t OSD_MODE_TEXT = 0;
constexpr int32_t OSD_MODE_QUIT = 1;
constexpr int32_t OSD_MODE_COLORREAL = 2;

// The OSD's window title (its socket's name) and the name of its single-instance lock.
constexpr char16_t kOsdWindowTitle[] = u"ZEMU Wireless Mouse OSD";
constexpr char kOsdLockName[] = " ZEMUWireless_OSDMain_MUTEX";

// One notice. In memory the fields are in host order; encodeOsdMessage and decodeOsdMessage
// give the wire form: the fields in this order, little-endian, no gaps. A new record is all
// zero, so no byte of it is ever left undefined.
struct OSDMessage {
    char16_t szText[kOsdStringUnits] = {};      // NUL-terminated; a line feed starts a new line
    int32_t iLevel = 0;                         // text: bar segments 0-32, -1 no bar; band: pointer
    int32_t iTimeout = 0;                       // milliseconds (unsigned) until taken down; 0 never
    int32_t iMode = 0;                          // OSD_MODE_*
    uint32_t crColor = 0;                       // red | green << 8 | blue << 16
    int32_t iFontHeight = 0;                    // character cell height in pixels
    char16_t szFaceName[kOsdStringUnits] = {};  // font family, NUL-terminated
};
static_assert(sizeof(OSDMessage) == kOsdMessageSize, "OSDMessage must have no padding");

// Sets a string field: at most 255 units of `text` (cut there), the rest of the field zero.
void setOsdString(char16_t (&field)[kOsdStringUnits], std::u16string_view text);
// The field's text up to its first NUL (all 256 units when there is none).
std::u16string_view osdString(const char16_t (&field)[kOsdStringUnits]);

// UTF-8 of record text; a lone surrogate becomes U+FFFD.
std::string osdUtf8(std::u16string_view text);

// red + green x 256 + blue x 65536, each taken modulo 256.
uint32_t osdColorRef(int red, int green, int blue);

// The configuration program's notice: `text` (cut to 255 units) in `colorRef`, level 0, timeout
// 1500 ms, text mode, font height 60, face "Arial".
OSDMessage makeOsdNotice(std::u16string_view text, uint32_t colorRef);

std::array<unsigned char, kOsdMessageSize> encodeOsdMessage(const OSDMessage& message);
// Reads a record of exactly kOsdMessageSize bytes; any other size returns false and leaves `out`
// alone. A string field without a NUL in its 256 units has its last unit set to NUL.
bool decodeOsdMessage(const unsigned char* data, std::size_t size, OSDMessage& out);

// The runtime directory both programs use.
std::string osdRuntimeDir();
// The channel's socket path in `dir`. Whether a path fits a socket address: osdSocketPathFits.
std::string osdSocketPath(const std::string& dir = osdRuntimeDir());
bool osdSocketPathFits(const std::string& path);

enum class OsdSendResult {
    Answered,     // the OSD handled the record and answered
    NotRunning,   // no socket, or nobody listens on it: the OSD is not running
    TimedOut,     // no answer in the time allowed
    Failed,       // the peer is another user's, closed without an answer, or I/O failed
    PathTooLong,  // the socket path does not fit a socket address; nothing was tried
};
const char* osdSendResultName(OsdSendResult result);

constexpr int kOsdAnswerTimeoutMs = 1000;

// Sends one record and waits for the OSD's answer; the whole exchange (connect, write, answer)
// takes at most `timeoutMs`. Blocks the calling thread: the configuration program calls it from
// a worker thread. Never raises SIGPIPE.
OsdSendResult sendOsdMessage(const OSDMessage& message, const std::string& socketPath = osdSocketPath(),
                             int timeoutMs = kOsdAnswerTimeoutMs);
// The same with raw bytes of any size (tests send records of a wrong size with it).
OsdSendResult sendOsdBytes(const void* data, std::size_t size, const std::string& socketPath,
                           int timeoutMs = kOsdAnswerTimeoutMs);

// The OSD's side: listens on the socket and serves connections without ever blocking its
// thread, for an event loop that polls the descriptors pollFds() names.
class OsdReceiver {
public:
    // Called once per connection that sent its record and ended its writing side, with the bytes
    // it sent (at most kOsdMessageSize + 1 of them: more than the record is refused anyway). The
    // answer goes out when the handler has returned.
    using Handler = std::function<void(const unsigned char* data, std::size_t size)>;

    OsdReceiver() = default;
    ~OsdReceiver();
    OsdReceiver(const OsdReceiver&) = delete;
    OsdReceiver& operator=(const OsdReceiver&) = delete;

    // Listens at `path` (mode 0600). A socket file left at the path by an OSD that ended is
    // removed first, but only while `instanceLock` is held: then no other OSD can be listening.
    // Nothing else at the path is ever removed. Returns false, with the reason in `error`, when
    // the path is too long or the socket cannot be made.
    bool listen(const std::string& path, const FileLock& instanceLock, std::string* error = nullptr);
    // Stops listening and removes the socket file; pending connections are closed unanswered.
    void close();
    bool isListening() const { return m_listenFd >= 0; }

    // Appends the descriptors to poll (for reading) to `fds`.
    void pollFds(std::vector<pollfd>& fds) const;
    // Milliseconds until the earliest pending connection times out, or -1 when none is pending.
    int msUntilNextTimeout(int64_t nowMs) const;
    // Accepts new connections, reads what arrived, hands every complete record to `handler` and
    // answers it, and drops connections silent for longer than the timeout. Call after poll();
    // the handler must not close the receiver.
    void process(int64_t nowMs, const Handler& handler);

    // How long a connection may take to send its record, and how many may be pending at once.
    // A record that has arrived by the time its connection is accepted is handled then; when
    // the table is full, a new connection takes the place of the one that has waited longest.
    static constexpr int kConnectionTimeoutMs = 1000;
    static constexpr std::size_t kMaxPending = 16;

private:
    struct Connection {
        int fd = -1;
        int64_t deadlineMs = 0;
        std::vector<unsigned char> data;
    };
    void acceptPending(int64_t nowMs, const Handler& handler);
    // False when the connection is finished (answered or dropped).
    bool serve(Connection& connection, const Handler& handler);

    int m_listenFd = -1;
    std::string m_path;
    uint64_t m_device = 0;
    uint64_t m_inode = 0;
    std::vector<Connection> m_pending;
};

// Milliseconds on the monotonic clock, for OsdReceiver's timeouts.
int64_t osdMonotonicMs();
