#pragma once
// Shared by the pages' tests against the emulated mouse: the part of an apply that decides and
// sends.

#include "device/applyworker.h"
#include "device/report.h"
#include "storage/changes.h"
#include "storage/records.h"

// Compares liveConfig with the last configuration sent, writes the changed report groups to the
// mouse and takes liveConfig as sent. Returns the change flags, or -1 when a send failed.
inline int sendChanges()
{
    const int mask = compareDeviceSettings(liveConfig, savedConfig);
    const uint8_t result = mask ? applyConfigToDevice(&liveConfig, mask) : uint8_t(SendOk);
    savedConfig = liveConfig;
    return result == SendOk ? mask : -1;
}

// Sends the whole of liveConfig, as a first apply does, and takes it as sent. True when the
// mouse took it.
inline bool sendWholeConfig()
{
    savedConfig = liveConfig;
    return applyConfigToDevice(&liveConfig, ChangeAll) == SendOk;
}

// Both configurations back to their empty state, for the next test.
inline void clearConfigs()
{
    liveConfig = ConfigBlock{};
    savedConfig = ConfigBlock{};
}
