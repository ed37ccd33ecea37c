#pragma once
// The real backend: hidapi's hidraw build lists the nodes (with their ids and release numbers),
// sysfs gives their report descriptors, and each handle opened for reading is read by a thread of
// its own.
//
// The kernel keeps at most 64 reports per reader of a hidraw node and drops new ones while that
// queue is full; the mouse's own motion reports would fill it within a fraction of a second and
// push out an echo or a status report. So a handle opened for reading is drained at once: the
// reports of its report ID go into a queue of ours (bounded, oldest dropped first), from which
// reads take, and every other report (up to a thousand motion reports a second) is dropped as it
// is read, without being stored. A handle opened with kReadNothing has no reader at all.

#include "platform/hidbackend.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

class HidrawBackend : public HidBackend {
public:
    static constexpr size_t kQueueLimit = 4096;

    ~HidrawBackend() override;

    int init() override;
    void exit() override;
    std::vector<HidNodeInfo> enumerateNodes() override;
    int open(const std::string& nodePath, int readReportId) override;
    int write(int handle, const uint8_t* data, size_t length) override;
    int readTimeout(int handle, uint8_t* data, size_t length, int timeoutMs) override;
    void close(int handle) override;

    // Takes over an open descriptor that delivers one report per read (a hidraw node, or a
    // packet socket in tests and in the emulation of a node); returns its handle.
    int adopt(int fd, int readReportId);
    // Handles with a reader thread.
    int readerCount();

    // The udev rule that grants the logged-in user access, shipped in packaging/.
    static const char* rulesFileName();

private:
    struct Node;
    std::shared_ptr<Node> node(int handle);

    std::mutex m_mutex;
    std::map<int, std::shared_ptr<Node>> m_nodes;
    int m_nextHandle = 0;
};
