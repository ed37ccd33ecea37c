#pragma once
// Macro upload: the macros that the last button table numbered into device macro slots are read
// from their files, laid out into the slots' 200 bytes and written to the mouse.

#include "device/report.h"

#include <QString>
#include <cstdint>

struct ButtonAssignment;

constexpr int kMacroSlots = 20;
constexpr int kMacroSlotSize = 200;
constexpr int kMacroSlotPositions = 66;  // three-byte event positions a slot holds

// Thread rule: filled and sent by uploadMacros on the thread that runs the apply (mayUseApplyData()
// of applyworker.h holds, checked where the apply begins); nothing else touches it.
extern uint8_t MacroBuffer[kMacroSlots][kMacroSlotSize];

// Removes the first entry of macroSlotMap whose name equals `name`.
void takeMacroName(const QString& name);
// Lays the record's KeyNumber events (brought into 0-63) out into slot `slot` (0-19), replacing
// all 200 bytes: verbatim when any event is a delay, otherwise with a 10-ms delay after every
// fourth event and a closing delay. A macro without delays keeps its first 53 events (what fits
// the slot's 66 positions), and a press whose release was cut goes too (cutMacroEvents); the debug
// log says what was cut. Always returns 1.
int encodeMacro(const ButtonAssignment& record, int slot);
// Reads, encodes and sends every macro of macroSlotMap, then the commit; SendOk without a commit
// when there is nothing to send. A macro file longer than a slot holds (63 events; 53 without
// delay events) is cut as encodeMacro cuts, never leaving a key or button pressed.
SendResult uploadMacros();
