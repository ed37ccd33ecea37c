#pragma once
// The macro editor's rules for single events: building the rows its controls insert, reading the
// direction and distance of a move, turning a file event into a table row, and the check that
// every press has its release. Events are MacroEvent {type, H, L} of storage/macrofile.h.

#include "storage/macrofile.h"
#include "storage/records.h"

#include <vector>

// The events of a macro that reach the mouse: a button assignment, and so the mouse's macro slot,
// takes the first 63. The editor's table holds a longer macro whole.
constexpr int kMacroEventsToMouse = kKeyEventCount;

// The editor's order of the mouse buttons (MacroButtonIndex): LEFT CLICK, MIDDLE CLICK,
// RIGHT CLICK, FORWARD, BACKWARD.
constexpr int kMacroButtonCount = 5;
extern const uint8_t kMacroButtonMasks[kMacroButtonCount];  // {1, 4, 2, 8, 16}
// The index of a button mask; -1 for a value that is not one button's mask.
int macroButtonIndex(int mask);

enum MoveDirection { MoveLeft = 0, MoveRight = 1, MoveUp = 2, MoveDown = 3 };
constexpr int kMoveDirectionCount = 4;
constexpr int kMaxMoveDistance = 120;

// A press (release false) or release of the button with that index; an index outside 0-4 gives
// the event {0, 0, 0}.
MacroEvent macroButtonEvent(int button, bool release);
// A move of `distance` pixels (kept as one byte) in one direction; any other direction gives the
// event {2, 0, 0}.
MacroEvent macroMoveEvent(int direction, int distance);
// A delay of ms milliseconds, stored in 10-ms units (integer division) of which the low 16 bits
// are kept.
MacroEvent macroDelayEvent(int ms);
// The delay of a delay event in milliseconds.
int macroDelayMs(const MacroEvent& event);

struct MoveStep {
    int direction = MoveLeft;
    int distance = 0;
};
// The direction and distance of a move's H and L: H = 0 is a horizontal move (L up to 120 to the
// right, above 120 to the left by 256 - L), L = 0 a vertical one (H up to 120 down, above 120 up
// by 256 - H); both not 0 read as left 0. H = 0 with L = 0 reads as down 0.
MoveStep macroMoveStep(uint8_t H, uint8_t L);

// The table row that a file event becomes, or false when the table does not show it: key events
// (type 0x04 or 0x84 in the low 7 bits) as key rows with H 0; mouse-button events (type exactly
// 0x81 or 0x01) whose L is one button's mask, with H 0; moves (low 7 bits 0x02) as the move their
// H and L describe ({2, 0, 0} when both are set); delays (low 7 bits 0x06) as they are, whatever
// the file's delay mode. Every other event is left out.
bool macroTableRow(const MacroEvent& fileEvent, MacroEvent& row);

// True when no press is left without a release: rows of the types 1 to 4 (low 7 bits) count as
// presses when bit 7 is set and as releases otherwise (moves too); there must be at least as many
// releases as presses, and every press must share its L with some release (keys and buttons of one
// value match each other).
bool isPressReleaseBalanced(const std::vector<MacroEvent>& rows);
