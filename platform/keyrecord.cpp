/*
 * Turns evdev key transitions into keyboard-hook records. scanCodeFromLinuxKey maps a key code to
 * a set-1 make byte and an extended flag. KeyRecordBuilder::build wraps that byte with flags taken
 * from the press state and from the Alt keys it tracks across calls. The equality operators
 * compare every field, time included, so two events that differ only in time are not equal.
 */
#include "platform/keyrecord.h"

bool operator==(const KeyHookRecord& a, const KeyHookRecord& b)
{
    return a.scanCode == b.scanCode && a.flags == b.flags && a.rightAlt == b.rightAlt
        && a.linuxKey == b.linuxKey && a.time == b.time;
}

bool operator==(const KeyTransition& a, const KeyTransition& b)
{
    return a.linuxKey == b.linuxKey && a.press == b.press && a.time == b.time;
}

bool scanCodeFromLinuxKey(int linuxKey, quint32& scanCode, bool& extended)
{
    // evdev codes 1-83 and 87-88 are the make bytes themselves (Num Lock aside).
    if ((linuxKey >= 1 && linuxKey <= 83 && linuxKey != 69) || linuxKey == 87 || linuxKey == 88) {
        // Example: evdev 30 gives make byte 0x1E, not extended.
        scanCode = quint32(linuxKey);
        extended = false;
        return true;
    }
    struct Row {
        int linuxKey;
        quint32 scanCode;
        bool extended;
    };
    // Searched from the top; a code found neither in the range above nor here returns false and
    // leaves both outputs untouched.
    static const Row rows[] = {
        {69, 0x45, true},    // Num Lock
        {119, 0x45, false},  // Pause
        {96, 0x1C, true},    // keypad Enter
        {97, 0x1D, true},    // right Ctrl
        {98, 0x35, true},    // keypad /
        {99, 0x37, true},    // Print Screen (SysRq)
        {100, 0x38, true},   // right Alt
        {102, 0x47, true},   // Home
        {103, 0x48, true},   // Up
        {104, 0x49, true},   // Page Up
        {105, 0x4B, true},   // Left
        {106, 0x4D, true},   // Right
        {107, 0x4F, true},   // End
        {108, 0x50, true},   // Down
        {109, 0x51, true},   // Page Down
        {110, 0x52, true},   // Insert
        {111, 0x53, true},   // Delete
        {125, 0x5B, true},   // left Windows (Super)
        {126, 0x5C, true},   // right Windows (Super)
        {127, 0x5D, true},   // Menu
    };
    for (const Row& row : rows) {
        if (row.linuxKey == linuxKey) {
            scanCode = row.scanCode;
            extended = row.extended;
            return true;
        }
    }
    return false;
}

void KeyRecordBuilder::setAltHeld(bool left, bool right)
{
    m_leftAlt = left;
    m_rightAlt = right;
}

bool KeyRecordBuilder::build(int linuxKey, bool press, quint32 time, KeyHookRecord& record)
{
    // The Alt state is updated before the lookup, so this record's flag already reflects an Alt
    // key's own press or release.
    if (linuxKey == kLinuxKeyLeftAlt)
        m_leftAlt = press;
    else if (linuxKey == kLinuxKeyRightAlt)
        m_rightAlt = press;

    quint32 scanCode = 0;
    bool extended = false;
    if (!scanCodeFromLinuxKey(linuxKey, scanCode, extended))
        return false;
    // Starting from a default record clears the injected flag and anything left on the record from
    // an earlier call.
    record = KeyHookRecord();
    record.scanCode = scanCode;
    // Example: a right Alt press gives 0x01|0x20 = 0x21; its release, with left Alt up, gives
    // 0x01|0x80 = 0x81.
    record.flags = (extended ? KeyRecordExtended : 0u) | (press ? 0u : KeyRecordReleased)
        | (m_leftAlt || m_rightAlt ? KeyRecordAltDown : 0u);
    record.rightAlt = linuxKey == kLinuxKeyRightAlt;
    record.linuxKey = linuxKey;
    record.time = time;
    return true;
}
