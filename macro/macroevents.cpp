/*
 * Builds and reads the three-byte MacroEvent rows of the macro editor. Buttons are looked up by
 * index in the mask table, moves are one signed byte in L or in H, and delays are 10-ms units
 * split over H and L. macroTableRow maps a file event onto a table row, using macroButtonIndex and
 * macroMoveStep. macroMoveStep reads back what macroMoveEvent writes, and isPressReleaseBalanced
 * checks a whole list of rows.
 */
#include "macro/macroevents.h"

#include <algorithm>

const uint8_t kMacroButtonMasks[kMacroButtonCount] = {1, 4, 2, 8, 16};

int macroButtonIndex(int mask)
{
    // A linear search where the first index whose mask equals the value wins; two masks OR-ed
    // together, such as 1 | 2 = 3, match no entry and give -1.
    for (int i = 0; i < kMacroButtonCount; ++i)
        if (kMacroButtonMasks[i] == mask)
            return i;
    return -1;
}

MacroEvent macroButtonEvent(int button, bool release)
{
    if (button < 0 || button >= kMacroButtonCount)
        return MacroEvent{};
    return MacroEvent{uint8_t(release ? MacroButtonRelease : MacroButtonPress), 0, kMacroButtonMasks[button]};
}

MacroEvent macroMoveEvent(int direction, int distance)
{
    MacroEvent e{MacroMove, 0, 0};
    switch (direction) {
    case MoveLeft:
        // Left and up store the distance as a negative byte: left 10 gives L = 246, which
        // macroMoveStep reads back as left 256 - 246 = 10.
        e.L = uint8_t((256 - distance) & 0xFF);
        break;
    case MoveRight:
        e.L = uint8_t(distance & 0xFF);
        break;
    case MoveUp:
        e.H = uint8_t((256 - distance) & 0xFF);
        break;
    case MoveDown:
        e.H = uint8_t(distance & 0xFF);
        break;
    default:
        break;
    }
    return e;
}

MacroEvent macroDelayEvent(int ms)
{
    // For example, 1234 ms gives 123 units, so H is 0 and L is 123; macroDelayMs turns that back
    // into 1230 ms.
    const int units = ms / 10;
    return MacroEvent{MacroDelay, uint8_t((units >> 8) & 0xFF), uint8_t(units & 0xFF)};
}

int macroDelayMs(const MacroEvent& event)
{
    return (event.H * 256 + event.L) * 10;
}

MoveStep macroMoveStep(uint8_t H, uint8_t L)
{
    if (H == 0 && L == 0)
        return {MoveDown, 0};
    if (H == 0)
        return L <= kMaxMoveDistance ? MoveStep{MoveRight, L} : MoveStep{MoveLeft, 256 - L};
    if (L == 0)
        return H <= kMaxMoveDistance ? MoveStep{MoveDown, H} : MoveStep{MoveUp, 256 - H};
    return {MoveLeft, 0};
}

bool macroTableRow(const MacroEvent& e, MacroEvent& row)
{
    if (e.type == MacroButtonPress || e.type == MacroButtonRelease) {
        if (macroButtonIndex(e.L) < 0)
            return false;
        row = MacroEvent{e.type, 0, e.L};
        return true;
    }
    switch (e.type & 0x7F) {
    case MacroMove: {
        const MoveStep step = macroMoveStep(e.H, e.L);
        row = (e.H != 0 && e.L != 0) ? MacroEvent{MacroMove, 0, 0} : macroMoveEvent(step.direction, step.distance);
        return true;
    }
    case MacroDelay:
        row = MacroEvent{MacroDelay, e.H, e.L};
        return true;
    case MacroKeyRelease:
        row = MacroEvent{uint8_t((e.type & 0x80) ? MacroKeyPress : MacroKeyRelease), 0, e.L};
        return true;
    default:
        return false;
    }
}

bool isPressReleaseBalanced(const std::vector<MacroEvent>& rows)
{
    std::vector<uint8_t> pressed;
    std::vector<uint8_t> released;
    for (const MacroEvent& e : rows) {
        const int kind = e.type & 0x7F;
        if (kind < 1 || kind > 4)
            continue;
        if (e.type & 0x80)
            pressed.push_back(e.L);
        else
            released.push_back(e.L);
    }
    if (released.size() < pressed.size())
        return false;
    for (uint8_t value : released)
        pressed.erase(std::remove(pressed.begin(), pressed.end(), value), pressed.end());
    return pressed.empty();
}
