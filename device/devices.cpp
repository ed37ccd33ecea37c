/*
 * Finds and opens the mouse's HID interfaces. initDeviceTable fills the single model entry with
 * ids and expected usages. enumerateDevices matches each enumerated interface against it and
 * records up to four paths: dongle and cable, mouse and control. openDevicesByName opens each pair
 * whose two paths were found, and closeDevices closes all handles. Both of the last two hold
 * deviceMutex and expect no poll thread running.
 */
#include "device/devices.h"

#include "device/devicelog.h"
#include "device/pollthread.h"
#include "storage/settings.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>

DeviceModelTable deviceModelTable;
HidHandle* dongleMouseHandle = nullptr;
HidHandle* dongleControlHandle = nullptr;
HidHandle* cableMouseHandle = nullptr;
HidHandle* cableControlHandle = nullptr;
DeviceCallbackTarget* deviceCallbackTarget = nullptr;

namespace {
// A zero max means no window; initDeviceTable leaves both bounds zero, so any release matches.
bool releaseInWindow(unsigned release, uint32_t min, uint32_t max)
{
    return max == 0 || (min <= release && release <= max);
}

// Case-insensitive substring test, used only to pick the dongle's control interface.
bool containsCol04(const std::string& path)
{
    std::string lower(path);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("col04") != std::string::npos;
}

// Cleared first so no tail of a longer earlier path remains, and the last byte stays zero for the
// shorter paths callers pass. A later matching interface replaces an earlier path.
void storePath(char (&field)[kDevicePathSize], uint32_t& found, const std::string& path, int test)
{
    std::memset(field, 0, sizeof field);
    std::memcpy(field, path.data(), path.size());
    found = 1;
    qCDebug(lcDevice).noquote() << test << QString::fromUtf8(field);
}

void openPair(const char* mousePath, const char* controlPath, HidHandle*& mouse, HidHandle*& control)
{
    // A handle still open from before is closed rather than lost. The mouse collection's handle is
    // never read: it keeps no reports.
    hidClose(mouse);
    mouse = hidOpenPath(mousePath, HidOpenMode::NoReads);
    hidClose(control);
    control = hidOpenPath(controlPath);
}
}  // namespace

std::mutex& deviceMutex()
{
    static std::mutex m;
    return m;
}

// Prefers the cable's control handle; null when neither is open.
HidHandle* trafficHandle() { return cableControlHandle ? cableControlHandle : dongleControlHandle; }

void setDeviceCallbackTarget(DeviceCallbackTarget* target) { deviceCallbackTarget = target; }

void initDeviceTable()
{
    const QByteArray name = readModelListName().toUtf8();
    // One model; the slots after entryCount are never read, and clearing the whole table would
    // make all of its 270 kB resident.
    deviceModelTable.entryCount = 1;
    // Only entry 0 is zeroed, so its release bounds and found flags start at zero. The name is cut
    // to kModelNameSize - 1 bytes, keeping its terminating zero.
    DeviceModelEntry& e = deviceModelTable.entries[0];
    std::memset(&e, 0, sizeof e);
    e.dongleVendorId = 0x248A;
    e.cableVendorId = 0x248A;
    e.dongleProductId = 0xFA02;
    e.cableProductId = 0xFB01;
    e.dongleMouseUsage = 2;
    e.dongleMouseUsagePage = 1;
    e.cableMouseUsage = 2;
    e.cableMouseUsagePage = 1;
    e.dongleControlUsage = 0;
    e.dongleControlUsagePage = 1;
    e.cableControlUsage = 0;
    e.cableControlUsagePage = 1;
    std::memcpy(e.modelName, name.constData(), std::min<size_t>(static_cast<size_t>(name.size()), kModelNameSize - 1));
    qCDebug(lcDevice).noquote() << QString::fromUtf8(e.modelName);
}

void matchDeviceInterfaces(const std::vector<HidInterfaceInfo>& interfaces)
{
    // One interface can fill several of the four paths if it matches several usages.
    const uint32_t count = std::min<uint32_t>(deviceModelTable.entryCount, kDeviceModelSlots);
    for (const HidInterfaceInfo& itf : interfaces) {
        if (itf.path.size() >= static_cast<size_t>(kDevicePathSize)) {
            qCWarning(lcDevice).noquote() << "HID interface path too long, skipped:" << QString::fromStdString(itf.path);
            continue;
        }
        for (uint32_t i = 0; i < count; ++i) {
            DeviceModelEntry& e = deviceModelTable.entries[i];
            const bool dongle = itf.vendorId == e.dongleVendorId && itf.productId == e.dongleProductId
                && releaseInWindow(itf.releaseNumber, e.dongleReleaseMin, e.dongleReleaseMax);
            const bool cable = itf.vendorId == e.cableVendorId && itf.productId == e.cableProductId
                && releaseInWindow(itf.releaseNumber, e.cableReleaseMin, e.cableReleaseMax);
            if (dongle && itf.usage == e.dongleMouseUsage && itf.usagePage == e.dongleMouseUsagePage)
                storePath(e.dongleMousePath, e.dongleMouseFound, itf.path, 1);
            if (dongle && itf.usage == e.dongleControlUsage && itf.usagePage == e.dongleControlUsagePage
                && containsCol04(itf.path))
                storePath(e.dongleControlPath, e.dongleControlFound, itf.path, 2);
            if (cable && itf.usage == e.cableMouseUsage && itf.usagePage == e.cableMouseUsagePage)
                storePath(e.cableMousePath, e.cableMouseFound, itf.path, 3);
            if (cable && itf.usage == e.cableControlUsage && itf.usagePage == e.cableControlUsagePage)
                storePath(e.cableControlPath, e.cableControlFound, itf.path, 4);
        }
    }
}

// Found flags are only ever set, so a path stays found until initDeviceTable runs again.
int enumerateDevices()
{
    if (hidInit() != 0)
        return -1;
    matchDeviceInterfaces(hidEnumerate());
    return 0;
}

void openDevicesByName(const char* name)
{
    Q_ASSERT(MivoGetBatteryThread::runningCount() == 0);
    if (!name || hidInit() != 0 || deviceModelTable.entryCount == 0)
        return;
    std::lock_guard<std::mutex> lock(deviceMutex());
    const uint32_t count = std::min<uint32_t>(deviceModelTable.entryCount, kDeviceModelSlots);
    for (uint32_t i = 0; i < count; ++i) {
        const DeviceModelEntry& e = deviceModelTable.entries[i];
        // The name must equal the entry's and be shorter than kModelNameSize. Dongle and cable
        // pairs can both end up open.
        if (std::strncmp(e.modelName, name, kModelNameSize) != 0 || std::strlen(name) >= kModelNameSize)
            continue;
        if (e.dongleMouseFound == 1 && e.dongleControlFound == 1)
            openPair(e.dongleMousePath, e.dongleControlPath, dongleMouseHandle, dongleControlHandle);
        if (e.cableMouseFound == 1 && e.cableControlFound == 1)
            openPair(e.cableMousePath, e.cableControlPath, cableMouseHandle, cableControlHandle);
    }
}

void closeDevices()
{
    Q_ASSERT(MivoGetBatteryThread::runningCount() == 0);
    std::lock_guard<std::mutex> lock(deviceMutex());
    for (HidHandle** h : {&dongleMouseHandle, &dongleControlHandle, &cableMouseHandle, &cableControlHandle}) {
        if (*h) {
            hidClose(*h);
            *h = nullptr;
        }
    }
}

void exitHid() { hidExit(); }

unsigned deviceReleaseNumber(const char* path) { return hidReleaseNumber(path); }

bool deviceAccessDenied(const char* path)
{
    HidOpenError error = HidOpenError::None;
    // Only a Denied error gives true; other failures give false.
    HidHandle* probe = hidOpenPath(path, HidOpenMode::NoReads, &error);
    hidClose(probe);
    return error == HidOpenError::Denied;
}
