/*
 * Puts a socket-pair transport between the hidraw backend interface and an EmulatedMouse. open()
 * returns one end of a SOCK_SEQPACKET pair and keeps the other end, paired with a handle on the
 * mouse, in m_farEnds. A service thread polls the far ends and an eventfd. It forwards each packet
 * written on an end to the mouse, sends back whatever the mouse has ready, and adds fixed motion
 * reports at m_motionRate per second. open, close, setMotionRate and the destructor change state
 * and then signal the eventfd, so the thread rebuilds its poll set without waiting out its
 * timeout. m_mutex guards m_farEnds between them and the thread.
 */
#include "emulator/emulatedhidraw.h"

#include "emulator/emulatedmouse.h"
#include "platform/hid.h"

#include <chrono>
#include <ctime>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

EmulatedHidraw::EmulatedHidraw(EmulatedMouse& mouse) : m_mouse(mouse), m_wakeFd(::eventfd(0, EFD_CLOEXEC))
{
    // The thread starts in the body, after the eventfd exists, because serve() polls it from its
    // first pass.
    m_service = std::thread([this] { serve(); });
}

EmulatedHidraw::~EmulatedHidraw()
{
    // The handles are copied under the lock and closed outside it, because close() takes the same
    // non-recursive mutex itself.
    std::vector<int> handles;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        for (const auto& entry : m_farEnds)
            handles.push_back(entry.first);
    }
    for (int h : handles)
        close(h);
    // The stop flag and wake make ppoll return, and the join comes before the eventfd is closed,
    // because serve() still polls that descriptor.
    m_stop = true;
    wake();
    m_service.join();
    ::close(m_wakeFd);
}

void EmulatedHidraw::setMotionRate(int reportsPerSecond)
{
    // Zero or a negative rate turns motion off.
    m_motionRate = reportsPerSecond > 0 ? reportsPerSecond : 0;
    wake();
}

double EmulatedHidraw::serviceCpuMs() const
{
    clockid_t id;
    // Returns the service thread's CPU time in milliseconds, or 0 when its clock cannot be read.
    // native_handle() is not const, hence the cast.
    timespec ts{};
    if (pthread_getcpuclockid(const_cast<std::thread&>(m_service).native_handle(), &id) != 0
        || clock_gettime(id, &ts) != 0)
        return 0;
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

int EmulatedHidraw::init() { return m_mouse.init(); }

void EmulatedHidraw::exit() { m_mouse.exit(); }

std::vector<HidNodeInfo> EmulatedHidraw::enumerateNodes() { return m_mouse.enumerateNodes(); }

int EmulatedHidraw::open(const std::string& nodePath, int readReportId)
{
    int sv[2];
    // SOCK_SEQPACKET keeps report boundaries, so each recv on the far end yields one whole report.
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv) != 0)
        return -1;
    // The device side takes every report the mouse sends, as the kernel does for each open file.
    const int mouseHandle = m_mouse.open(nodePath, kControlReportId);
    if (mouseHandle < 0) {
        ::close(sv[0]);
        ::close(sv[1]);
        return mouseHandle;  // why the mouse refused
    }
    // If this fails, both the far end and the mouse handle already opened are released.
    const int handle = adopt(sv[0], readReportId);
    if (handle < 0) {
        ::close(sv[1]);
        m_mouse.close(mouseHandle);
        return -1;
    }
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_farEnds[handle] = FarEnd{sv[1], mouseHandle};
    }
    // The wake makes the thread add the new far end to its poll set now rather than after its
    // timeout.
    wake();
    return handle;
}

void EmulatedHidraw::close(int handle)
{
    // An unknown handle still reaches the base close; only a known one releases a far end and its
    // mouse handle.
    FarEnd end{-1, -1};
    {
        // The service thread works on the far ends under this lock: once the entry is gone it
        // no longer touches its descriptor.
        std::lock_guard<std::mutex> g(m_mutex);
        const auto it = m_farEnds.find(handle);
        if (it != m_farEnds.end()) {
            end = it->second;
            m_farEnds.erase(it);
        }
    }
    wake();
    HidrawBackend::close(handle);
    if (end.fd >= 0) {
        ::close(end.fd);
        m_mouse.close(end.mouseHandle);
    }
}

void EmulatedHidraw::wake()
{
    const uint64_t one = 1;
    if (::write(m_wakeFd, &one, sizeof one) < 0) {
        // The counter cannot overflow here; a failed wake only delays the service by one pass.
    }
}

void EmulatedHidraw::serve()
{
    using SteadyClock = std::chrono::steady_clock;
    auto nextMotion = SteadyClock::now();
    std::vector<std::pair<int, FarEnd>> ends;
    std::vector<pollfd> fds;
    uint8_t buffer[64];
    const uint8_t motion[8] = {0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
    while (!m_stop) {
        {
            std::lock_guard<std::mutex> g(m_mutex);
            ends.assign(m_farEnds.begin(), m_farEnds.end());
        }
        fds.assign(1, pollfd{m_wakeFd, POLLIN, 0});
        for (const auto& end : ends)
            fds.push_back(pollfd{end.second.fd, POLLIN, 0});
        const int rate = m_motionRate;
        // Without motion the service still looks every 10 ms for reports the mouse sends by itself.
        auto wait = rate > 0 ? nextMotion - SteadyClock::now() : std::chrono::nanoseconds(10'000'000);
        if (wait < std::chrono::nanoseconds(0))
            wait = std::chrono::nanoseconds(0);
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
        const timespec timeout{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
        // A failed ppoll, for example one interrupted by a signal, just starts a new pass, which
        // rechecks m_stop.
        if (::ppoll(fds.data(), fds.size(), &timeout, nullptr) < 0)
            continue;
        // Reading drains the eventfd counter, so the descriptor stops being readable until the
        // next wake.
        if (fds[0].revents & POLLIN) {
            uint64_t count;
            if (::read(m_wakeFd, &count, sizeof count) < 0)
                continue;
        }

        int due = 0;
        if (rate > 0) {
            const auto now = SteadyClock::now();
            const auto interval = std::chrono::nanoseconds(1'000'000'000 / rate);
            // At 1000 reports a second the interval is 1 ms; if nextMotion lies 3.5 ms in the
            // past, due becomes 4 and nextMotion moves 4 ms ahead. At most 100 are sent in one
            // burst.
            while (nextMotion <= now && due < 100) {
                nextMotion += interval;
                ++due;
            }
            if (nextMotion <= now)
                nextMotion = now + interval;  // far behind: no longer burst
        }

        std::lock_guard<std::mutex> g(m_mutex);
        for (size_t i = 0; i < ends.size(); ++i) {
            const auto it = m_farEnds.find(ends[i].first);
            // The snapshot was taken before ppoll. An entry must still exist with the same far
            // end; otherwise its revents belong to a descriptor no longer in use.
            if (it == m_farEnds.end() || it->second.fd != ends[i].second.fd)
                continue;  // closed meanwhile
            const FarEnd& end = it->second;
            if (fds[i + 1].revents & POLLIN) {
                // Only one packet per end is forwarded in each pass; more wait for the next ppoll.
                const ssize_t n = ::recv(end.fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n > 0)
                    m_mouse.write(end.mouseHandle, buffer, static_cast<size_t>(n));
            }
            // Every open end gets the same number of motion reports.
            for (int k = 0; k < due; ++k)
                ::send(end.fd, motion, sizeof motion, MSG_DONTWAIT | MSG_NOSIGNAL);
            // What the mouse answered, or sent by itself. A full socket drops it, as the kernel's
            // full queue does.
            int n;
            // A zero timeout drains everything the mouse has ready without blocking while the lock
            // is held.
            while ((n = m_mouse.readTimeout(end.mouseHandle, buffer, sizeof buffer, 0)) > 0)
                ::send(end.fd, buffer, static_cast<size_t>(n), MSG_DONTWAIT | MSG_NOSIGNAL);
        }
    }
}
