#pragma once
// The narrow seam between the HID layer and the system. The real backend talks to hidraw nodes
// through hidapi; the emulated mouse plugs in here as well, so that everything above the seam
// (collection splitting, report filtering, the device layer) runs the same code in tests.
//
// A node is one hidraw device node ("/dev/hidrawN"); it carries every top-level collection of one
// USB HID interface and delivers input reports of every report ID.

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct HidNodeInfo {
    std::string path;             // node path, e.g. "/dev/hidraw3"
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t releaseNumber = 0;   // bcdDevice
    QByteArray reportDescriptor;  // raw HID report descriptor of the node
    int interfaceNumber = 0;      // the node's USB interface (bInterfaceNumber)
    bool composite = false;       // the USB device has more than one interface
};

// Why open() could not open a node (results below 0).
constexpr int kOpenFailed = -1;  // missing, gone, or any other reason
constexpr int kOpenDenied = -2;  // the user may not open it (no rule grants access)

// What an open handle reads: nothing (a handle that only keeps a collection open), or the input
// reports of one report ID; reports with any other ID are dropped as they arrive, never queued.
constexpr int kReadNothing = -1;

class HidBackend {
public:
    virtual ~HidBackend() = default;

    virtual int init() = 0;  // 0 on success
    virtual void exit() = 0;
    virtual std::vector<HidNodeInfo> enumerateNodes() = 0;
    // Opens a node for the reports of readReportId (0-255), or kReadNothing; returns a handle id
    // (>= 0), or kOpenDenied or kOpenFailed when the node cannot be opened.
    virtual int open(const std::string& nodePath, int readReportId) = 0;
    // Writes one output report (report ID in byte 0); returns the bytes written or -1.
    virtual int write(int handle, const uint8_t* data, size_t length) = 0;
    // Reads one input report (report ID in byte 0) waiting at most timeoutMs; returns the byte
    // count, 0 when nothing arrived in time (the buffer is then untouched), or -1 on error (also on
    // a handle opened with kReadNothing).
    virtual int readTimeout(int handle, uint8_t* data, size_t length, int timeoutMs) = 0;
    virtual void close(int handle) = 0;
};
