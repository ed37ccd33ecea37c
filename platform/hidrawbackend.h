#pragma once
// The real backend: hidraw nodes through hidapi's hidraw build, report descriptors from sysfs.

#include "platform/hidbackend.h"

#include <map>
#include <mutex>

struct hid_device_;

class HidrawBackend : public HidBackend {
public:
    int init() override;
    void exit() override;
    std::vector<HidNodeInfo> enumerateNodes() override;
    int open(const std::string& nodePath) override;
    int write(int handle, const uint8_t* data, size_t length) override;
    int readTimeout(int handle, uint8_t* data, size_t length, int timeoutMs) override;
    void close(int handle) override;

    // Where the udev rule that grants the logged-in user access is shipped.
    static const char* rulesFileName();

private:
    hid_device_* device(int handle);

    std::mutex m_mutex;
    std::map<int, hid_device_*> m_devices;
    int m_nextHandle = 0;
};
