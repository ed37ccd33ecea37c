#pragma once
// The supported mouse models, discovery of their HID interfaces and the four interface handles.
//
// Each model is reached through its USB receiver (the "dongle") or its cable; each variant shows a
// mouse collection and a control collection. Only the control collections carry configuration
// traffic; the mouse collections are opened and closed with them and never read or written.

#include "device/callbacktarget.h"
#include "platform/hid.h"

#include <cstdint>
#include <mutex>
#include <vector>

constexpr int kDeviceModelSlots = 200;
constexpr int kDevicePathSize = 255;  // at most 254 characters and the terminator
constexpr int kModelNameSize = 256;   // at most 255 bytes and the terminator

struct DeviceModelEntry {
    uint32_t dongleVendorId;
    uint32_t cableVendorId;
    uint32_t dongleProductId;
    uint32_t cableProductId;
    uint32_t dongleReleaseMin;
    uint32_t cableReleaseMin;
    uint32_t dongleReleaseMax;  // 0: no release check
    uint32_t cableReleaseMax;   // 0: no release check
    uint32_t dongleMouseUsage, dongleMouseUsagePage;
    uint32_t dongleControlUsage, dongleControlUsagePage;
    uint32_t cableMouseUsage, cableMouseUsagePage;
    uint32_t cableControlUsage, cableControlUsagePage;
    char dongleMousePath[kDevicePathSize];
    char dongleControlPath[kDevicePathSize];
    char cableMousePath[kDevicePathSize];
    char cableControlPath[kDevicePathSize];
    uint32_t dongleMouseFound;
    uint32_t cableMouseFound;
    uint32_t dongleControlFound;
    uint32_t cableControlFound;
    char modelName[kModelNameSize];  // UTF-8
};

struct DeviceModelTable {
    uint32_t entryCount;
    DeviceModelEntry entries[kDeviceModelSlots];
};

extern DeviceModelTable deviceModelTable;

// The four interface handles; null while closed. Read and changed only under deviceMutex().
// Thread rule: opened and closed by the GUI thread (start-up, device events, shut-down) and only
// while no poll thread runs (asserted); used for exchanges by the poll thread, the apply worker and
// the GUI thread, each exchange holding deviceMutex() from its write to its last read.
extern HidHandle* dongleMouseHandle;
extern HidHandle* dongleControlHandle;
extern HidHandle* cableMouseHandle;
extern HidHandle* cableControlHandle;

// The device lock: held for each request-and-reply exchange on a handle and while the handles
// are opened or closed.
std::mutex& deviceMutex();
// The handle that carries traffic: the cable's control handle when open, else the receiver's.
// Call with deviceMutex() held.
HidHandle* trafficHandle();

// Who stops and restarts the poll thread around an upload (the poll controller). Set by the GUI
// thread while no worker exists; the worker calls it from its own thread.
extern DeviceCallbackTarget* deviceCallbackTarget;
void setDeviceCallbackTarget(DeviceCallbackTarget* target);

// Clears the table and fills entry 0 for the one supported model, named by "Mouse_List/0".
void initDeviceTable();
// Matches every enumerated interface against every entry in use; returns 0, or -1 when the HID
// layer cannot be initialised.
int enumerateDevices();
// The matching step of enumerateDevices on a given interface list.
void matchDeviceInterfaces(const std::vector<HidInterfaceInfo>& interfaces);
// Opens the handles of the entries whose model name equals `name` byte for byte; a variant is
// opened only when both its collections were found.
void openDevicesByName(const char* name);
void closeDevices();
void exitHid();
unsigned deviceReleaseNumber(const char* path);
// Whether the interface at `path` is there but this user may not open it (no rule grants access):
// tried with an open that is closed again at once.
bool deviceAccessDenied(const char* path);
