#pragma once
// The device settings read ahead on a worker thread, for a start that has other work to do while
// Config.ini and the five slot files (some 250 kB each) are parsed.

#include "storage/records.h"

// While it lives, a worker reads what loadDeviceSettings() would read into a copy of the block it
// was given. The next loadDeviceSettings() takes the result, waiting for the worker if need be,
// when the block it is given is still equal to that copy and every file the worker read is
// unchanged since (the same stamp, the same slot file paths); otherwise, or when the worker found
// a slot without a readable profile, it reads the files itself. Made on the GUI thread once the
// per-user files are in place, after the application object; the destructor waits for the
// worker and drops what was not taken. While one lives, another does nothing.
class DeviceSettingsPrefetch {
public:
    explicit DeviceSettingsPrefetch(const ConfigBlock& block);
    ~DeviceSettingsPrefetch();
    DeviceSettingsPrefetch(const DeviceSettingsPrefetch&) = delete;
    DeviceSettingsPrefetch& operator=(const DeviceSettingsPrefetch&) = delete;

    // Fills `block` with the settings read ahead and returns true, on the terms above; false,
    // with `block` untouched, otherwise. Only the first call after the start can take them.
    static bool take(ConfigBlock& block);

private:
    bool m_owner = false;
};
