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
