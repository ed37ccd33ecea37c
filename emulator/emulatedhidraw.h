#pragma once
// The emulated mouse behind real file descriptors, for measuring what the hidraw backend itself
// costs: every node the program opens is one end of a packet socket pair (one report per read, as
// a hidraw node gives), handed to the hidraw backend as a hidraw node would be. A service thread
// plays the kernel and the mouse on the other ends: it passes the program's output reports to the
// emulated mouse, sends back what the mouse answers, and sends pointer motion (report ID 1) at a
// set rate to every open handle, as the kernel copies every input report to every open file of a
// node (a handle that nobody reads fills up and then drops them).
//
// Runs on the real clock. The service thread's CPU time is the emulated device's, not the
// program's: serviceCpuMs() tells it apart.

#include "platform/hidrawbackend.h"

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

class EmulatedMouse;

class EmulatedHidraw : public HidrawBackend {
public:
    explicit EmulatedHidraw(EmulatedMouse& mouse);
    ~EmulatedHidraw() override;
    EmulatedHidraw(const EmulatedHidraw&) = delete;
    EmulatedHidraw& operator=(const EmulatedHidraw&) = delete;

    // Pointer-motion reports per second to every open handle; 0 (the default) sends none.
    void setMotionRate(int reportsPerSecond);
    // CPU time the service thread has used so far, in milliseconds.
    double serviceCpuMs() const;

    int init() override;
    void exit() override;
    std::vector<HidNodeInfo> enumerateNodes() override;
    int open(const std::string& nodePath, int readReportId) override;
    void close(int handle) override;

private:
    struct FarEnd {
        int fd;
        int mouseHandle;
    };
    void serve();
    void wake();

    EmulatedMouse& m_mouse;
    std::mutex m_mutex;  // guards m_farEnds
    std::map<int, FarEnd> m_farEnds;  // by the backend's handle
    std::atomic<int> m_motionRate{0};
    std::atomic<bool> m_stop{false};
    int m_wakeFd = -1;
    std::thread m_service;
};
