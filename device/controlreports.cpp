/*
 * Builds the control reports of an upload: the begin and end mark, profile selection, the apply
 * masks, and the settings and lighting tables. Each table is laid out in a local byte array and
 * sent as table frames followed by a commit frame. The settings table takes DPI and effect from
 * the current profile but bytes 7 and 8 from profile 0; the lighting table reads profile 0 of
 * deviceConfig.
 */
#include "device/controlreports.h"

#include "storage/records.h"

#include <QColor>
#include <array>

namespace {
// LedMode 0-13 to the mouse's effect number, less one.
constexpr uint8_t kLedModeToEffect[kLedEffectCount] = {0, 1, 2, 3, 4, 5, 5, 5, 5, 5, 7, 6, 8, 9};

const ProfileRecord& currentProfile(const ConfigBlock& config)
{
    return config.profiles[currentProfileIndex(config)];
}

uint8_t low(uint32_t v) { return static_cast<uint8_t>(v & 0xFF); }

int component(const QColor& c, int which)
{
    if (!c.isValid())
        return 0;
    return which == 0 ? c.red() : which == 1 ? c.green() : c.blue();
}
}  // namespace

// Negative modes give 6 as well. Otherwise it is the table value plus one, e.g. LedMode 7 → 5 →
// effect 6.
int deviceEffectForLedMode(int ledMode)
{
    if (ledMode < 0 || ledMode >= kLedEffectCount)
        return 6;
    return kLedModeToEffect[ledMode] + 1;
}

SendResult sendBeginEnd(int mark)
{
    return sendReport(makeReport(CmdBatch, static_cast<uint8_t>(mark), 0, 0));
}

int selectProfile(int profile)
{
    sendReport(makeReport(CmdSelectProfile, static_cast<uint8_t>(profile), 0, 0));
    sendReport(makeReport(CmdApply, 0xF3, 0x01, 0));
    return 1;
}

SendResult sendApplyMasks()
{
    SendResult r = SendOk;
    // Sent in this fixed order; the first failure ends the loop and is returned.
    for (uint8_t mask : {0x04, 0x01, 0x02, 0x08, 0x10}) {
        r = sendReport(makeReport(CmdApply, 0xF3, mask, 0));
        if (r != SendOk)
            return r;
    }
    return r;
}

SendResult writeSettingsTable(const ConfigBlock* config)
{
    if (!config)
        return SendFailed;
    const ConfigBlock& c = *config;
    const ProfileRecord& current = currentProfile(c);
    // Scroll speed of slot p goes at d[p] and poll rate at d[11 + p], so slot 2 uses bytes 2 and
    // 13. The single values after the loop take bytes 5-10 and 16-18.
    uint8_t d[19] = {};
    for (int p = 0; p < kSlotCount; ++p) {
        d[p] = c.profiles[p].scrollspeed;
        d[11 + p] = c.profiles[p].pollrate;
    }
    d[5] = c.LiftHigh;
    d[6] = c.ProfileID;
    d[7] = c.profiles[0].LedMoveOFF;
    d[8] = c.profiles[0].LedSleepTime;
    d[9] = 1;
    d[10] = 1;
    d[16] = 0x1F;
    d[17] = current.dpi;
    d[18] = static_cast<uint8_t>(deviceEffectForLedMode(current.LedMode));
    const SendResult r = sendReport(makeTableFrame(CmdSettings, 0, PhaseFirst, d, 19));
    if (r != SendOk)
        return r;
    return sendReport(makeCommitFrame(CmdSettings));
}

SendResult writeLedTable()
{
    const LedEffectSettings* leds = deviceConfig.profiles[0].leds;
    // Record n fills bytes (n-1)×8 to (n-1)×8+7, e.g. record 3 at 16-23. An invalid colour sends
    // zero components, and brightness and speed send only their low byte (300 gives 44).
    uint8_t t[kDeviceEffectCount * 8] = {};
    auto record = [&t](int n, std::array<uint8_t, 8> bytes) {
        for (int i = 0; i < 8; ++i)
            t[(n - 1) * 8 + i] = bytes[static_cast<size_t>(i)];
    };
    auto rgb = [&leds](int mode, int which) { return static_cast<uint8_t>(component(leds[mode].RGB, which)); };
    auto bright = [&leds](int mode) { return low(leds[mode].bright); };
    auto speed = [&leds](int mode) { return low(leds[mode].breath); };

    record(1, {0x80, 0, 0, 0, 0, 0, 0, 0});
    record(2, {0x80, rgb(1, 0), rgb(1, 1), rgb(1, 2), 0x01, 0x00, 0x02, bright(1)});
    record(3, {0x80, rgb(2, 0), rgb(2, 1), rgb(2, 2), 0x01, speed(2), 0x04, 0x03});
    record(4, {0x80, 0, 0, 0, 0x01, speed(3), 0x01, 0x03});
    record(5, {0x80, 0, 0, 0, 0x01, speed(4), 0x08, bright(4)});
    record(6, {0x80, 0, 0, 0, 0x05, speed(9), 0x01, bright(9)});
    record(7, {0x80, 0, 0, 0, 0x07, 0x00, 0x00, bright(11)});
    record(8, {0x80, 0, 0, 0, 0x06, speed(10), 0x00, bright(10)});
    record(9, {0x80, 0, 0, 0, 0x08, speed(12), 0x00, bright(12)});
    record(10, {0x80, 0, 0, 0, 0x09, speed(13), 0x00, bright(13)});

    struct Frame {
        int offset;
        int length;
        uint8_t phase;
    };
    // Three 24-byte frames and one of 8 cover the 80 bytes of the ten records; a failure returns
    // before the commit.
    for (const Frame& f : {Frame{0x00, 24, PhaseFirst}, Frame{0x18, 24, PhaseNext}, Frame{0x30, 24, PhaseNext},
                           Frame{0x48, 8, PhaseNext}}) {
        const SendResult r = sendReport(makeTableFrame(CmdLed, f.offset, f.phase, t + f.offset, f.length));
        if (r != SendOk)
            return r;
    }
    return sendReport(makeCommitFrame(CmdLed));
}
