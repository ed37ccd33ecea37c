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
