#include "platform/hid.h"

#include "platform/clock.h"
#include "platform/hidrawbackend.h"

#include <QDebug>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <memory>
#include <utility>

struct HidHandle {
    int backendHandle = -1;
    std::string nodePath;
};

namespace {
std::atomic<HidBackend*> installedBackend{nullptr};

HidBackend& defaultBackend()
{
    static HidrawBackend backend;
    return backend;
}
}  // namespace

void setHidBackend(HidBackend* backend) { installedBackend.store(backend); }

HidBackend& hidBackend()
{
    HidBackend* b = installedBackend.load();
    return b ? *b : defaultBackend();
}

std::vector<HidCollectionInfo> parseTopLevelCollections(const QByteArray& descriptor)
{
    std::vector<HidCollectionInfo> out;
    const auto* d = reinterpret_cast<const uint8_t*>(descriptor.constData());
    const size_t size = static_cast<size_t>(descriptor.size());
    uint32_t usagePage = 0;
    std::vector<uint32_t> pageStack;
    // The local Usage items since the last main item: the full usage, and whether it was given
    // with its own page (a four-byte extended usage).
    std::vector<std::pair<uint32_t, bool>> usages;
    int depth = 0;
    size_t i = 0;
    while (i < size) {
        const uint8_t prefix = d[i];
        if (prefix == 0xFE) {  // long item: prefix, data size, tag, data
            if (i + 1 >= size)
                break;
            i += 3 + d[i + 1];
            continue;
        }
        const size_t len = (prefix & 3) == 3 ? 4 : (prefix & 3);
        if (i + 1 + len > size)
            break;
        uint32_t value = 0;
        for (size_t k = 0; k < len; ++k)
            value |= static_cast<uint32_t>(d[i + 1 + k]) << (8 * k);
        const int type = (prefix >> 2) & 3;
        const int tag = (prefix >> 4) & 0xF;
        if (type == 0) {  // main item
            // A Usage Page declared after the usages applies to them as well (the last declared
            // page is joined with the usages at the main item), as the kernel and hidapi read it.
            for (size_t u = usages.size(); u-- > 0;) {
                if (usages[u].second)
                    continue;
                if ((usages[u].first >> 16) == usagePage)
                    break;
                usages[u].first = (usagePage << 16) | (usages[u].first & 0xFFFF);
            }
            if (tag == 0xA) {  // Collection
                if (depth == 0) {
                    HidCollectionInfo c;
                    if (!usages.empty()) {  // the first usage names the collection
                        c.usage = static_cast<uint16_t>(usages.front().first & 0xFFFF);
                        c.usagePage = static_cast<uint16_t>(usages.front().first >> 16);
                    } else {
                        c.usagePage = static_cast<uint16_t>(usagePage);
                    }
                    out.push_back(c);
                }
                ++depth;
            } else if (tag == 0xC) {  // End Collection
                if (depth > 0)
                    --depth;
            }
            usages.clear();  // a main item ends the local state
        } else if (type == 1) {  // global item
            if (tag == 0x0)
                usagePage = value & 0xFFFF;
            else if (tag == 0xA)
                pageStack.push_back(usagePage);
            else if (tag == 0xB && !pageStack.empty()) {
                usagePage = pageStack.back();
                pageStack.pop_back();
            }
        } else if (type == 2 && tag == 0x0) {  // local Usage
            usages.emplace_back(len == 4 ? value : ((usagePage & 0xFFFF) << 16) | (value & 0xFFFF), len == 4);
        }
        i += 1 + len;
    }
    return out;
}

std::string hidNodePath(const std::string& path)
{
    const size_t at = path.rfind('&');
    if (at == std::string::npos || path.size() - at < 5)
        return path;
    std::string tail = path.substr(at + 1);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (tail.compare(0, 3, "col") != 0)
        return path;
    const std::string digits = tail.substr(3);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return path;
    return path.substr(0, at);
}

std::string hidCollectionPath(const std::string& nodePath, size_t index)
{
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "&col%02u", static_cast<unsigned>(index + 1));
    return nodePath + suffix;
}

int hidInit() { return hidBackend().init(); }

void hidExit() { hidBackend().exit(); }

std::vector<HidInterfaceInfo> hidEnumerate()
{
    std::vector<HidInterfaceInfo> out;
    for (const HidNodeInfo& node : hidBackend().enumerateNodes()) {
        const std::vector<HidCollectionInfo> collections = parseTopLevelCollections(node.reportDescriptor);
        for (size_t k = 0; k < collections.size() && k < kMaxListedCollections; ++k) {
            HidInterfaceInfo info;
            info.path = hidCollectionPath(node.path, k);
            info.vendorId = node.vendorId;
            info.productId = node.productId;
            info.releaseNumber = node.releaseNumber;
            info.usagePage = collections[k].usagePage;
            info.usage = collections[k].usage;
            out.push_back(std::move(info));
        }
    }
    return out;
}

HidHandle* hidOpenPath(const char* path, HidOpenMode mode, HidOpenError* error)
{
    if (error)
        *error = HidOpenError::Failed;
    if (!path)
        return nullptr;
    const std::string node = hidNodePath(path);
    const int h = hidBackend().open(node, mode == HidOpenMode::NoReads ? kReadNothing : kControlReportId);
    if (h < 0) {
        if (error && h == kOpenDenied)
            *error = HidOpenError::Denied;
        return nullptr;
    }
    if (error)
        *error = HidOpenError::None;
    auto* handle = new HidHandle;
    handle->backendHandle = h;
    handle->nodePath = node;
    return handle;
}

void hidClose(HidHandle* handle)
{
    if (!handle)
        return;
    hidBackend().close(handle->backendHandle);
    delete handle;
}

int hidWrite(HidHandle* handle, const uint8_t* data, size_t length)
{
    if (!handle)
        return -1;
    return hidBackend().write(handle->backendHandle, data, length);
}

int hidReadTimeout(HidHandle* handle, uint8_t* data, size_t length, int timeoutMs)
{
    if (!handle || length == 0)
        return -1;
    Clock& clock = deviceClock();
    const int64_t deadline = clock.nowMs() + std::max(timeoutMs, 0);
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[length]);
    for (;;) {
        const int64_t left = deadline - clock.nowMs();
        const int n = hidBackend().readTimeout(handle->backendHandle, buffer.get(), length,
                                               static_cast<int>(std::max<int64_t>(left, 0)));
        if (n <= 0)
            return n;
        if (buffer[0] == kControlReportId) {
            std::copy(buffer.get(), buffer.get() + std::min(static_cast<size_t>(n), length), data);
            return n;
        }
        // Another collection's input report (pointer motion and the like): dropped; the next
        // read waits only for what is left of the caller's timeout.
    }
}

unsigned hidReleaseNumber(const char* path)
{
    if (!path)
        return 0;
    const std::string wanted = path;
    for (const HidInterfaceInfo& info : hidEnumerate()) {
        if (info.path == wanted)
            return info.releaseNumber;
    }
    const std::string node = hidNodePath(wanted);
    for (const HidNodeInfo& info : hidBackend().enumerateNodes()) {
        if (info.path == node)
            return info.releaseNumber;
    }
    return 0;
}
