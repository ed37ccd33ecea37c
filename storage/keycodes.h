#pragma once
// The program's key vocabulary: one byte per key (the key's scan-code-set-1 make code, 224-239 for
// the second key of a shared byte, 240-242 for the three mouse buttons), its keyboard-page HID
// usage and its display name.

#include <QString>

constexpr int kKeyTableSize = 104;

struct KeyTableRow {
    int code;
    int usage;
};
extern const KeyTableRow kKeyTable[kKeyTableSize];

// Leave the output untouched and return false for a value the table does not hold.
bool scanCodeToHidUsage(int code, int& usage);
bool hidUsageToScanCode(int usage, int& code);
// The code's fixed display name (not translated), or empty text.
QString keyCodeName(unsigned code);
// Turns a hardware scan code and its extended-key flag into a key code.
int keyCodeFromScan(int scanCode, bool extended);

// Turns a keyboard hook record (set-1 make byte; flags 0x01 extended, 0x10 injected, 0x20 Alt
// held, 0x80 released) into a key code through keyCodeFromScan. Only a record whose flags, the
// release bit aside, are exactly "extended" or exactly none is remapped; any other bit keeps the
// scan code as it is, except that right Alt (0x38 extended) also counts with the Alt-held bit on
// its press. A release is remapped like its press.
int remapHookScanCode(unsigned scanCode, unsigned flags);
