/*
 * Turns desktop key events into macro table rows. recorderKey picks the key code for a hook
 * record. MacroRecorder::record filters auto-repeats and repeated releases, enforces the row
 * limits, and returns an optional delay row followed by the key row. start() must come before each
 * recording, because it clears the held and released sets and the timing state.
 */
#include "macro/macrorecorder.h"

#include "platform/clock.h"
#include "platform/keyrecord.h"
#include "storage/keycodes.h"

#include <algorithm>

namespace {

constexpr unsigned kAltScanCode = 0x38;
constexpr int kRightAltCode = 239;

// One real clock, built on first use, serves every recorder that is given nullptr.
RealClock& realClock()
{
    static RealClock clock;
    return clock;
}

} // namespace

RecorderKey recorderKey(const KeyHookRecord& record)
{
    RecorderKey key;
    key.flags = int(record.flags);
    if (!(record.flags & KeyRecordReleased) && (record.flags & KeyRecordAltDown))
        key.flags = 0;
    if (record.rightAlt)
        key.code = kRightAltCode;
    else if (record.scanCode == kAltScanCode)
        key.code = int(kAltScanCode);  // the left Alt key, whatever its flags say
    else
        key.code = remapHookScanCode(record.scanCode, unsigned(key.flags));
    return key;
}

MacroRecorder::MacroRecorder(Clock* clock)
    : m_pClock(clock ? clock : &realClock())
{
}

void MacroRecorder::setClock(Clock* clock)
{
    m_pClock = clock ? clock : &realClock();
}

void MacroRecorder::start()
{
    m_HeldKeys.clear();
    m_ReleasedKeys.clear();
    m_bTimed = false;
    m_LastClock = 0;
}

std::vector<MacroEvent> MacroRecorder::record(int code, int flags, int rowCount, int delayType, int defaultDelayMs)
{
    std::vector<MacroEvent> rows;
    const bool press = flags == 0 || flags == KeyRecordExtended;
    if (press && m_HeldKeys.contains(code))
        return rows;
    if (!press && m_ReleasedKeys.contains(code))
        return rows;
    // Example: rowCount 61 passes and may add two rows, reaching 63; rowCount 62 is dropped.
    if (rowCount > kMaxRowsBefore || (delayType == 0 && rowCount > kMaxRowsBeforeWithoutDelays))
        return rows;

    const int64_t now = m_pClock->nowMs();
    if (m_bTimed && (delayType == 1 || delayType == 2)) {
        int64_t units = 0;
        if (delayType == 1) {
            const int64_t elapsed = now - m_LastClock;
            // 237 ms elapsed gives 23 units; 5 ms, or a clock that did not advance, gives 1.
            units = elapsed <= 0 ? 1 : std::max<int64_t>(1, elapsed / 10);
        } else {
            units = defaultDelayMs / 10;
        }
        units &= 0xFFFF;
        // The count is stored big-endian: 300 units gives H 1 and L 44.
        rows.push_back(MacroEvent{MacroDelay, uint8_t(units >> 8), uint8_t(units & 0xFF)});
    }

    int usage = 0;
    scanCodeToHidUsage(code, usage);
    if (press) {
        m_HeldKeys.append(code);
        m_ReleasedKeys.remove(code);
        rows.push_back(MacroEvent{MacroKeyPress, 0, uint8_t(usage)});
    } else {
        m_HeldKeys.removeOne(code);
        m_ReleasedKeys.insert(code);
        rows.push_back(MacroEvent{MacroKeyRelease, 0, uint8_t(usage)});
    }
    // Dropped events return before this point and keep m_LastClock, so the next delay spans them.
    m_bTimed = true;
    m_LastClock = now;
    return rows;
}
