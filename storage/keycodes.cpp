/*
 * Converts between the program's one-byte key codes and keyboard-page HID usages through the one
 * shared kKeyTable, gives each code a display name from two fixed arrays, and turns hardware scan
 * codes into key codes. remapHookScanCode reads a hook record's flags and passes the scan code to
 * keyCodeFromScan, marked extended or not, or returns it unchanged.
 */
#include "storage/keycodes.h"

const KeyTableRow kKeyTable[kKeyTableSize] = {
    {1, 41},   {2, 30},   {3, 31},   {4, 32},   {5, 33},   {6, 34},   {7, 35},   {8, 36},
    {9, 37},   {10, 38},  {11, 39},  {12, 45},  {13, 46},  {14, 42},  {15, 43},  {16, 20},
    {17, 26},  {18, 8},   {19, 21},  {20, 23},  {21, 28},  {22, 24},  {23, 12},  {24, 18},
    {25, 19},  {26, 47},  {27, 48},  {28, 40},  {29, 224}, {30, 4},   {31, 22},  {32, 7},
    {33, 9},   {34, 10},  {35, 11},  {36, 13},  {37, 14},  {38, 15},  {39, 51},  {40, 52},
    {41, 53},  {42, 225}, {43, 49},  {44, 29},  {45, 27},  {46, 6},   {47, 25},  {48, 5},
    {49, 17},  {50, 16},  {51, 54},  {52, 55},  {53, 56},  {54, 229}, {55, 70},  {56, 226},
    {57, 44},  {58, 57},  {59, 58},  {60, 59},  {61, 60},  {62, 61},  {63, 62},  {64, 63},
    {65, 64},  {66, 65},  {67, 66},  {68, 67},  {69, 72},  {70, 71},  {71, 74},  {72, 82},
    {73, 75},  {74, 86},  {75, 80},  {76, 93},  {77, 79},  {78, 87},  {79, 77},  {80, 81},
    {81, 78},  {82, 73},  {83, 76},  {87, 68},  {88, 69},  {91, 227}, {92, 231}, {93, 101},
    {224, 99}, {225, 83}, {226, 84}, {227, 85}, {228, 97}, {229, 88}, {230, 89}, {231, 90},
    {232, 91}, {233, 92}, {234, 94}, {235, 95}, {236, 96}, {237, 98}, {238, 228}, {239, 230},
};

bool scanCodeToHidUsage(int code, int& usage)
{
    bool found = false;
    // Every row is checked with no early exit, so if a value sat in more than one row, the last
    // row's partner would be the one returned.
    for (const KeyTableRow& row : kKeyTable) {
        if (row.code == code) {
            usage = row.usage;
            found = true;
        }
    }
    return found;
}

bool hidUsageToScanCode(int usage, int& code)
{
    bool found = false;
    for (const KeyTableRow& row : kKeyTable) {
        if (row.usage == usage) {
            code = row.code;
            found = true;
        }
    }
    return found;
}

QString keyCodeName(unsigned code)
{
    // Indexed directly by code from 0 to 93. The null slots (0, 84-86, 89, 90) have no name.
    static const char* const low[94] = {
        nullptr,       "Esc",        "1",         "2",          "3",        "4",          "5",
        "6",           "7",          "8",         "9",          "0",        "-",          "=",
        "Backspace",   "Tab",        "Q",         "W",          "E",        "R",          "T",
        "Y",           "U",          "I",         "O",          "P",        "[",          "]",
        "Enter",       "LCtr",       "A",         "S",          "D",        "F",          "G",
        "H",           "J",          "K",         "L",          ";",        "'",          "`",
        "LShift",      "\\",         "Z",         "X",          "C",        "V",          "B",
        "N",           "M",          ",",         ".",          "/",        "RShift",     "Print Screen",
        "LAlt",        "Space",      "CapsLock",  "F1",         "F2",       "F3",         "F4",
        "F5",          "F6",         "F7",        "F8",         "F9",       "F10",        "Pause Break",
        "Scroll Lock", "Home",       "Up",        "Page Up",    "Num -",    "Left",       "Num 5",
        "Right",       "Num +",      "End",       "Down",       "Page Down", "Insert",    "Delete",
        nullptr,       nullptr,      nullptr,     "F11",        "F12",      nullptr,      nullptr,
        "LWindows",    "RWindows",   "App",
    };
    // Holds codes 224 to 242 at code minus 224. For example, 240 reads high[16], "Left Button".
    static const char* const high[19] = {
        "Num De", "Num Lock", "Num /", "Num *", "Num 9", "Num Enter", "Num 1",
        "Num 2",  "Num 3",    "Num 4", "Num 6", "Num 7", "Num 8",     "Num 0",
        "RCtr",   "RAlt",     "Left Button", "Right Button", "Middle Button",
    };
    const char* name = nullptr;
    // Codes 94 to 223 and anything above 242 match neither range and give empty text.
    if (code < 94)
        name = low[code];
    else if (code >= 224 && code <= 242)
        name = high[code - 224];
    // A null name, whether from a gap in low or an unmatched code, becomes an empty QString.
    return name ? QString::fromLatin1(name) : QString();
}

int keyCodeFromScan(int scanCode, bool extended)
{
    if (extended) {
        // Five extended scan codes move into the 224-239 range and every other one stays as it is.
        // For example, extended 56 gives 239, whose name is "RAlt".
        switch (scanCode) {
        case 28: return 229;
        case 29: return 238;
        case 53: return 226;
        case 56: return 239;
        case 69: return 225;
        default: return scanCode;
        }
    }
    // Without the extended flag, these scan codes move to 224-237. For example, plain 55 gives 227
    // ("Num *"), while extended 55 falls to the default and stays 55 ("Print Screen").
    switch (scanCode) {
    case 55: return 227;
    case 71: return 235;
    case 72: return 236;
    case 73: return 228;
    case 75: return 233;
    case 77: return 234;
    case 79: return 230;
    case 80: return 231;
    case 81: return 232;
    case 82: return 237;
    case 83: return 224;
    default: return scanCode;
    }
}

int remapHookScanCode(unsigned scanCode, unsigned flags)
{
    constexpr unsigned kExtended = 0x01, kAltDown = 0x20, kReleased = 0x80, kAltScan = 0x38;
    // Flags 0x21 on 0x38 lose the Alt-held bit and leave exactly 0x01, so the press maps to 239. A
    // record with 0x21 for any other scan code is returned raw.
    if (scanCode == kAltScan && ((flags & ~kAltDown) == kExtended || flags == (kReleased | kExtended)))
        return keyCodeFromScan(int(scanCode), true);
    // The release bit is dropped so that a release maps like its press. For example, 0x81 becomes
    // 0x01 and 0x80 becomes 0.
    const unsigned state = flags & ~kReleased;
    if (state == kExtended)
        return keyCodeFromScan(int(scanCode), true);
    if (state == 0)
        return keyCodeFromScan(int(scanCode), false);
    // Any remaining bit, such as injected (0x10), keeps the hook's scan code unmapped.
    return int(scanCode);
}
