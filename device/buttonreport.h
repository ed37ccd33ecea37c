#pragma once
// The mouse's button table: one four-byte entry per button position, built from the button
// assignments of profile 0 of deviceConfig, and the numbering of the macros those buttons use into
// device macro slots.

#include "device/report.h"

#include <QString>
#include <cstdint>
#include <map>

struct ButtonFunctionRow {
    int32_t code;
    uint8_t b0, b1, b2, b3;
};
constexpr int kButtonFunctionRows = 58;
extern const ButtonFunctionRow ButtonFunctionTable[kButtonFunctionRows];

constexpr int kButtonTableSize = 128;
constexpr int kButtonTableSentSize = 98;
constexpr int kButtonPositions = 22;      // positions 0-21 hold the buttons
constexpr int kWheelUpPosition = 22;      // bytes 94-97
constexpr int kWheelDownPosition = 23;    // bytes 90-93

// The image of the mouse's button table; zero at start, never cleared.
// Device macro slot -> macro name, in slot order.
// Thread rule for both: written by writeButtonTable and read by the macro upload, on the thread
// that runs the apply (mayUseApplyData() of applyworker.h holds); nothing else touches them.
extern uint8_t ButtonTable[kButtonTableSize];
extern std::map<uint8_t, QString> macroSlotMap;

// -1 when the map is empty; the slot of `name`; 255 when no slot holds it.
int macroSlotOf(const QString& name);
// Writes the entry of deviceConfig.profiles[profile].buttons[record] into ButtonTable at the
// place of `position` (a button index 0-15 placed by buttonPositionMap, or 22 wheel up, 23 wheel
// down). Always returns 1; a place outside the table is skipped.
int encodeButton(int profile, int record, int position);
// Encodes the buttons of profile 0 and sends the table and its commit.
SendResult writeButtonTable();
