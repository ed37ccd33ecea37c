/*
 * Builds the 33-byte configuration frames and sends them to the mouse. The make functions fill the
 * fixed header fields and copy in the data. sendReport puts the checksum into its own copy of the
 * frame and writes it under the device lock. For table, apply and batch commands it then reads the
 * reply and judges it with compareReply. Separate counters limit failed reads, header mismatches
 * and empty replies, while one resend counter is shared by all of them, so every exchange ends in
 * a bounded number of writes.
 */
#include "device/report.h"

#include "device/devicelog.h"
#include "device/devices.h"
#include "platform/clock.h"
#include "platform/hid.h"

#include <algorithm>
#include <cstring>

uint8_t reportChecksum(const uint8_t* report)
{
    // Only b2-b7 are summed and b1 is outside the sum, so a frame can be checked with its checksum
    // already set. For example, b2..b7 = FA 01 00 00 05 D1 sum to 0x1D1; the low byte is 0xD1, and
    // 0xD1 XOR 0x66 gives 0xB7.
    unsigned sum = 0;
    for (int i = 2; i <= 7; ++i)
        sum += report[i];
    return static_cast<uint8_t>((sum & 0xFF) ^ 0x66);
}

OutputReport makeReport(uint8_t command, uint8_t b4, uint8_t b5, uint8_t phase, const uint8_t* data, int length)
{
    OutputReport r{};
    r[0] = 5;
    r[2] = kReportMarker;
    r[3] = command;
    r[4] = b4;
    r[5] = b5;
    // The length is clamped to 0..25, so b6 always equals the number of bytes copied: -3 becomes 0
    // and 30 becomes 25.
    const int n = std::max(0, std::min(length, kReportMaxData));
    r[6] = static_cast<uint8_t>(n);
    r[7] = phase;
    if (data && n > 0)
        std::memcpy(r.data() + kReportDataOffset, data, static_cast<size_t>(n));
    return r;
}

OutputReport makeTableFrame(uint8_t command, int offset, uint8_t phase, const uint8_t* data, int length)
{
    // The offset is split low byte first. 0x0123 gives b4 = 0x23 and b5 = 0x01; bits above 16 are
    // dropped.
    return makeReport(command, static_cast<uint8_t>(offset & 0xFF), static_cast<uint8_t>((offset >> 8) & 0xFF), phase,
                      data, length);
}

OutputReport makeCommitFrame(uint8_t command)
{
    const uint8_t mark = 0x1A;
    // The commit frame carries the single byte 0x1A, so its b6 is 1.
    return makeTableFrame(command, command == CmdMacros ? 0x0FFF : 0x007F, PhaseCommit, &mark, 1);
}

uint8_t compareReply(const uint8_t* sent, const uint8_t* reply, bool dataFlag)
{
    // The checksum b1 and the phase b7 are not compared, so a reply that differs only there still
    // counts as equal.
    for (int i : {0, 2, 3, 4, 5, 6}) {
        if (reply[i] != sent[i])
            return 1;
    }
    // The data length comes from the sent b6 and is capped at 25, the room after b8.
    const int n = std::min<int>(sent[6], kReportLength - kReportDataOffset);
    if (!dataFlag || n == 0)
        return 0;
    return std::memcmp(sent + kReportDataOffset, reply + kReportDataOffset, static_cast<size_t>(n)) == 0 ? 0 : 2;
}

SendResult sendReport(const uint8_t* report, int length)
{
    if (!report || length != kReportLength) {
        qCWarning(lcDevice) << "sendReport: a report must be" << kReportLength << "bytes, got" << length;
        return SendFailed;
    }
    std::lock_guard<std::mutex> lock(deviceMutex());
    HidHandle* handle = trafficHandle();
    if (!handle)
        return SendNoDevice;

    uint8_t sent[kReportLength];
    std::memcpy(sent, report, kReportLength);
    sent[1] = reportChecksum(sent);
    uint8_t reply[kReportLength] = {};

    const uint8_t command = sent[3];
    // Every other command, such as the battery query or profile select, returns SendOk right after
    // the write and a 10 ms pause. Apply and batch echoes are judged by header only.
    const bool readBack = command <= 0x0A || command == CmdApply || command == CmdBatch;
    const bool dataFlag = command <= 0x0A;
    Clock& clock = deviceClock();

    int readFailures = 0;
    int headerMismatches = 0;
    int emptyReplies = 0;
    int resends = 0;
    uint8_t lastResult = 0;
    bool compared = false;

    // Each pass writes the frame (unless it only re-reads) and then reads until the reply is judged.
    bool write = true;
    for (;;) {
        if (write) {
            if (hidWrite(handle, sent, kReportLength) < 0) {
                qCWarning(lcDevice, "Unable to send a feature report.");
                return SendWriteError;
            }
            clock.sleepMs(10);
            if (!readBack)
                return SendOk;
        }
        write = false;

        // Each read waits at most 150 ms. The first 29 failed reads are each retried after 50 ms
        // without writing. readFailures is never reset, so from the 30th failure on, each failure
        // spends one resend, and the third resend returns SendFailed.
        const int n = hidReadTimeout(handle, reply, kReportLength, 150);
        if (n < 0) {
            if (++readFailures <= 29) {
                clock.sleepMs(50);
                continue;
            }
            if (++resends > 2)
                return SendFailed;
            write = true;
            continue;
        }
        // A reply whose first 8 bytes are zero causes up to 5 free rewrites. From the sixth on, it
        // falls through with the previous judgement, which is 0 when nothing was compared yet.
        if (std::all_of(reply, reply + 8, [](uint8_t b) { return b == 0; })) {
            if (++emptyReplies <= 5) {
                write = true;  // a re-send that is not counted
                continue;
            }
        } else {
            lastResult = compareReply(sent, reply, dataFlag);
            compared = true;
        }

        // A data mismatch rewrites at once and costs a resend.
        if (lastResult == 2) {
            if (++resends > 2)
                return SendFailed;
            emptyReplies = 0;
            write = true;
        } else if (lastResult == 1) {
            emptyReplies = 0;
            // Up to 19 header mismatches are re-read after 50 ms; after that each mismatch costs a
            // resend.
            if (++headerMismatches <= 19) {
                clock.sleepMs(50);
            } else {
                if (++resends > 2)
                    return SendFailed;
                write = true;
            }
        } else {
            // This is reached on a matching echo, or after six empty replies with no compare at
            // all.
            if (!compared)
                qCDebug(lcDevice, "sendReport: the mouse did not echo the frame; counted as sent.");
            return SendOk;
        }
    }
}
