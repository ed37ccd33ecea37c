#pragma once
// The 33-byte output report through which every configuration request reaches the mouse, and the
// send routine that writes it, reads the mouse's echo back and retries within fixed limits.
//
//   b0 report ID 5, b1 checksum, b2 marker 0xFA, b3 command, b4 b5 table offset (little-endian)
//   or control parameters, b6 data length n, b7 phase, b8.. n data bytes, zero up to b32.

#include <array>
#include <cstdint>

constexpr int kReportLength = 33;
constexpr int kReportDataOffset = 8;
constexpr int kReportMaxData = 25;
constexpr uint8_t kReportMarker = 0xFA;

using OutputReport = std::array<uint8_t, kReportLength>;

enum ReportCommand : uint8_t {
    CmdSettings = 0x01,
    CmdDpi = 0x02,
    CmdButtons = 0x03,
    CmdLed = 0x04,
    CmdMacros = 0x05,
    CmdApply = 0x40,
    CmdSelectProfile = 0x44,
    CmdBatch = 0x46,
    CmdBatteryQuery = 0x48,
    CmdStatusReport = 0x49,
};

enum ReportPhase : uint8_t {
    PhaseFirst = 0xD1,
    PhaseNext = 0xD2,
    PhaseCommit = 0xD3,
};

enum SendResult : uint8_t {
    SendOk = 0,
    SendNoDevice = 1,
    SendFailed = 2,
    SendWriteError = 4,
};

// ((b2 + ... + b7) mod 256) XOR 0x66.
uint8_t reportChecksum(const uint8_t* report);

// A frame with ID, marker, command, b4, b5, n and phase set and the data copied in (at most 25
// bytes are taken); the checksum is left 0.
OutputReport makeReport(uint8_t command, uint8_t b4, uint8_t b5, uint8_t phase, const uint8_t* data = nullptr,
                        int length = 0);
// A table frame at a byte offset.
OutputReport makeTableFrame(uint8_t command, int offset, uint8_t phase, const uint8_t* data, int length);
// The commit frame that ends a table transfer (offset 0x007F, or 0x0FFF for the macro table).
OutputReport makeCommitFrame(uint8_t command);

// 0 equal, 1 header (b0, b2-b6) differs, 2 one of the n data bytes differs (only when dataFlag).
uint8_t compareReply(const uint8_t* sent, const uint8_t* reply, bool dataFlag);

// Writes the report through the traffic handle and, for table, apply and batch commands, checks
// the echo. The caller's report is not modified. Holds the device lock for the whole exchange.
SendResult sendReport(const uint8_t* report, int length);
inline SendResult sendReport(const OutputReport& report) { return sendReport(report.data(), kReportLength); }
