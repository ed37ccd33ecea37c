#pragma once
// The program's HID layer on Linux. It lists one entry per top-level collection of every hidraw
// node, read from the node's report descriptor, with the path "<node>&colKK" (KK the collection's
// 1-based index as two decimal digits); opening such a path opens the node itself. Reads return
// only reports of the control report ID and drop every other input report (pointer motion and the
// like) within the caller's timeout; a backend may drop them before that (the hidraw backend does,
// as they arrive).
//
// Everything below goes through the HidBackend seam: hidraw through hidapi in the program, the
// emulated mouse in tests and with MOUSECFG_EMULATE=1.

#include "platform/hidbackend.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t kControlReportId = 5;

struct HidCollectionInfo {
    uint16_t usagePage = 0;
    uint16_t usage = 0;  // 0 when the collection has no Usage item
};

struct HidInterfaceInfo {
    std::string path;  // "<node>&colKK"
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t releaseNumber = 0;
    uint16_t usagePage = 0;
    uint16_t usage = 0;
};

struct HidHandle;

// The top-level collections of a report descriptor, in descriptor order.
std::vector<HidCollectionInfo> parseTopLevelCollections(const QByteArray& descriptor);
// The node part of an interface path: the path without a trailing "&colKK" (any letter case).
std::string hidNodePath(const std::string& path);
// The interface path of a node's top-level collection `index` (0-based): "<node>&colKK".
std::string hidCollectionPath(const std::string& nodePath, size_t index);
// At most this many collections of a node are listed (KK has two digits).
constexpr size_t kMaxListedCollections = 99;

// Installs the backend; nullptr restores the hidraw backend. Not owned. Set it while no handle is open.
void setHidBackend(HidBackend* backend);
HidBackend& hidBackend();

int hidInit();  // 0 on success
void hidExit();
std::vector<HidInterfaceInfo> hidEnumerate();
// How a handle is used: for the control collection's exchanges (reads return control reports),
// or only to hold a collection open (never read: no reports are kept for it).
enum class HidOpenMode { ControlReports, NoReads };
// Why an open failed.
enum class HidOpenError { None, Denied, Failed };
// Opens the node of an interface path; nullptr on failure (the reason goes to the log and, when
// `error` is given, there: Denied when the user may not open the node, Failed otherwise).
HidHandle* hidOpenPath(const char* path, HidOpenMode mode = HidOpenMode::ControlReports,
                       HidOpenError* error = nullptr);
void hidClose(HidHandle* handle);
int hidWrite(HidHandle* handle, const uint8_t* data, size_t length);
// Reads the next report with the control report ID, waiting at most timeoutMs on the device clock;
// reports of other IDs are dropped. Returns the byte count, 0 when none came in time (buffer
// untouched), -1 on error or on a handle opened with HidOpenMode::NoReads.
int hidReadTimeout(HidHandle* handle, uint8_t* data, size_t length, int timeoutMs);
// The release number the enumeration reports for an interface path (or a node path), 0 if none.
unsigned hidReleaseNumber(const char* path);
