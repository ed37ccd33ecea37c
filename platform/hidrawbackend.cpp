#include "platform/hidrawbackend.h"

#include "platform/clock.h"
#include "platform/platformlog.h"

#include <QFile>
#include <QString>
#include <hidapi/hidapi.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {
// A moving mouse sends a thousand reports a second on the node. Rather than waking for each, the
// reader lets them gather in the kernel and reads them all at once: for kGatherMs while no read
// waits, and for kBusyGatherMs while a read waits but the node brought only other reports (pointer
// motion). The kernel keeps 64 reports per reader, so a pause of 30 ms leaves the reader more than
// 30 ms of lateness before a report is lost. A read that starts to wait ends a pause at once, and
// while it waits a pass that brings no other report is followed by no pause.
constexpr int kGatherMs = 30;
constexpr int kBusyGatherMs = 10;
}  // namespace

struct HidrawBackend::Node {
    int fd = -1;
    int signalFd = -1;  // wakes the reader: to stop, or because a read has started to wait
    int reportId = kReadNothing;
    std::atomic<bool> stopping{false};
    std::atomic<int> waiting{0};  // reads waiting for a report
    std::thread reader;
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::vector<uint8_t>> queue;
    bool failed = false;  // the node went away or a read failed

    void signal()
    {
        const uint64_t one = 1;
        if (::write(signalFd, &one, sizeof one) < 0)
            qCWarning(lcPlatform) << "Cannot wake the reader of a HID node";
    }

    // Reads every report the node holds (the descriptor is non-blocking) and counts those it
    // dropped; false when the node is gone.
    bool readAll(uint8_t* buffer, size_t size, int& dropped)
    {
        dropped = 0;
        for (;;) {
            const ssize_t n = ::read(fd, buffer, size);
            if (n > 0) {
                if (buffer[0] != reportId) {
                    ++dropped;  // another collection's report: dropped here, never stored
                    continue;
                }
                dropped = 0;
                std::lock_guard<std::mutex> g(mutex);
                if (queue.size() >= kQueueLimit)
                    queue.pop_front();
                queue.emplace_back(buffer, buffer + n);
                cv.notify_all();
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            return n < 0 && errno == EAGAIN;  // drained; end of file or an error: gone
        }
    }

    void drain()
    {
        uint8_t buffer[4096];
        pollfd fds[2] = {{fd, POLLIN, 0}, {signalFd, POLLIN, 0}};
        for (;;) {
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            if (fds[1].revents) {
                uint64_t count;
                if (::read(signalFd, &count, sizeof count) < 0 && errno != EAGAIN)
                    break;
                if (stopping)
                    return;
            }
            int dropped = 0;
            if (fds[0].revents & POLLIN) {
                if (!readAll(buffer, sizeof buffer, dropped))
                    break;
            } else if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
                break;  // the device is gone
            }
            const int pause = waiting == 0 ? kGatherMs : dropped > 0 ? kBusyGatherMs : 0;
            if (pause > 0) {
                // A read that starts to wait, or a stop, ends the pause at once.
                pollfd signalled{signalFd, POLLIN, 0};
                ::poll(&signalled, 1, pause);
            }
        }
        std::lock_guard<std::mutex> g(mutex);
        failed = true;
        cv.notify_all();
    }
};

const char* HidrawBackend::rulesFileName() { return "60-mousecfg.rules"; }

HidrawBackend::~HidrawBackend()
{
    std::vector<int> handles;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        for (const auto& entry : m_nodes)
            handles.push_back(entry.first);
    }
    for (int h : handles)
        close(h);
}

int HidrawBackend::init() { return hid_init(); }

void HidrawBackend::exit() { hid_exit(); }

std::vector<HidNodeInfo> HidrawBackend::enumerateNodes()
{
    std::vector<HidNodeInfo> nodes;
    std::set<std::string> seen;
    hid_device_info* list = hid_enumerate(0, 0);
    for (hid_device_info* it = list; it; it = it->next) {
        if (!it->path || !seen.insert(it->path).second)
            continue;  // hidapi lists every usage pair of a node under the same path
        HidNodeInfo info;
        info.path = it->path;
        info.vendorId = it->vendor_id;
        info.productId = it->product_id;
        info.releaseNumber = it->release_number;
        info.interfaceNumber = it->interface_number;
        const std::string base = info.path.substr(info.path.rfind('/') + 1);
        QFile f(QStringLiteral("/sys/class/hidraw/%1/device/report_descriptor").arg(QString::fromStdString(base)));
        if (f.open(QIODevice::ReadOnly))
            info.reportDescriptor = f.readAll();
        if (info.reportDescriptor.isEmpty())
            qCDebug(lcPlatform) << "No report descriptor for HID node" << QString::fromStdString(info.path);
        nodes.push_back(std::move(info));
    }
    hid_free_enumeration(list);
    return nodes;
}

int HidrawBackend::open(const std::string& nodePath, int readReportId)
{
    const int fd = ::open(nodePath.c_str(), (readReportId == kReadNothing ? O_WRONLY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        const QString path = QString::fromStdString(nodePath);
        if (err == EACCES || err == EPERM) {
            qCWarning(lcPlatform).noquote() << "Cannot open HID node" << path
                                 << "(permission denied): install the udev rule" << rulesFileName()
                                 << "from the packaging directory and plug the device in again";
            return kOpenDenied;
        }
        qCWarning(lcPlatform).noquote() << "Cannot open HID node" << path << ":" << QString::fromLocal8Bit(std::strerror(err));
        return kOpenFailed;
    }
    return adopt(fd, readReportId);
}

int HidrawBackend::adopt(int fd, int readReportId)
{
    auto n = std::make_shared<Node>();
    n->fd = fd;
    n->reportId = readReportId;
    if (readReportId != kReadNothing) {
        n->signalFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (n->signalFd < 0 || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) < 0) {
            if (n->signalFd >= 0)
                ::close(n->signalFd);
            ::close(fd);
            return -1;
        }
        Node* raw = n.get();
        n->reader = std::thread([raw] { raw->drain(); });
    }
    std::lock_guard<std::mutex> g(m_mutex);
    const int handle = m_nextHandle++;
    m_nodes[handle] = n;
    return handle;
}

int HidrawBackend::readerCount()
{
    std::lock_guard<std::mutex> g(m_mutex);
    return static_cast<int>(std::count_if(m_nodes.begin(), m_nodes.end(),
                                          [](const auto& entry) { return entry.second->reader.joinable(); }));
}

std::shared_ptr<HidrawBackend::Node> HidrawBackend::node(int handle)
{
    std::lock_guard<std::mutex> g(m_mutex);
    auto it = m_nodes.find(handle);
    return it == m_nodes.end() ? nullptr : it->second;
}

int HidrawBackend::write(int handle, const uint8_t* data, size_t length)
{
    const std::shared_ptr<Node> n = node(handle);
    if (!n || !data || length == 0)
        return -1;
    for (;;) {
        const ssize_t written = ::write(n->fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        return static_cast<int>(written);
    }
}

int HidrawBackend::readTimeout(int handle, uint8_t* data, size_t length, int timeoutMs)
{
    const std::shared_ptr<Node> n = node(handle);
    if (!n || n->reportId == kReadNothing)
        return -1;
    ++n->waiting;
    n->signal();  // the reader stops gathering and reads at once
    std::unique_lock<std::mutex> lock(n->mutex);
    deviceClock().waitFor(lock, n->cv, timeoutMs, [&n] { return !n->queue.empty() || n->failed; });
    --n->waiting;
    if (n->queue.empty())
        return n->failed ? -1 : 0;
    const std::vector<uint8_t> report = std::move(n->queue.front());
    n->queue.pop_front();
    const size_t count = std::min(length, report.size());
    std::memcpy(data, report.data(), count);
    return static_cast<int>(count);
}

void HidrawBackend::close(int handle)
{
    std::shared_ptr<Node> n;
    {
        std::lock_guard<std::mutex> g(m_mutex);
        auto it = m_nodes.find(handle);
        if (it == m_nodes.end())
            return;
        n = it->second;
        m_nodes.erase(it);
    }
    if (n->reader.joinable()) {
        n->stopping = true;
        n->signal();
        n->reader.join();
        ::close(n->signalFd);
    }
    ::close(n->fd);
}
