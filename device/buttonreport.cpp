/*
 * Builds the mouse's button table from profile 0 of deviceConfig and sends it. writeButtonTable
 * clears the macro slot map, then has encodeButton place each button record and the two wheel
 * records. encodeEntry turns one assignment into four bytes: it starts from the function's row in
 * ButtonFunctionTable and rewrites them for macros, single keys, sniper, combo and fire keys.
 * Macros are numbered into macroSlotMap as they are met, so the map the macro upload reads
 * afterwards matches the slots written into the table.
 */
#include "device/buttonreport.h"

#include "device/applyworker.h"
#include "device/devicelog.h"
#include "storage/buttonfunctions.h"
#include "storage/dpisteps.h"
#include "storage/keycodes.h"
#include "storage/productdesc.h"
#include "storage/records.h"
#include "storage/settings.h"

#include <algorithm>
#include <cstring>

// Looked up by code with findRow; a code with no row here starts as four zero bytes.
const ButtonFunctionRow ButtonFunctionTable[kButtonFunctionRows] = {
    {1, 0x81, 0x00, 0x00, 0x00},   {2, 0x82, 0x00, 0x00, 0x00},   {3, 0x83, 0x00, 0x00, 0x00},
    {4, 0x85, 0x00, 0x00, 0x00},   {5, 0x84, 0x00, 0x00, 0x00},   {6, 0x90, 0x00, 0x00, 0x00},
    {7, 0x8F, 0x00, 0x00, 0x00},   {12, 0x99, 0x00, 0x00, 0x00},  {13, 0x30, 0x00, 0x00, 0x00},
    {16, 0x00, 0x00, 0x00, 0x00},  {17, 0x8F, 0x01, 0x1B, 0x00},  {18, 0x8F, 0x01, 0x06, 0x00},
    {19, 0x8F, 0x01, 0x19, 0x00},  {20, 0x8F, 0x01, 0x04, 0x00},  {21, 0x8F, 0x01, 0x09, 0x00},
    {22, 0x8F, 0x01, 0x11, 0x00},  {23, 0x8F, 0x01, 0x13, 0x00},  {24, 0x8F, 0x01, 0x16, 0x00},
    {25, 0x8F, 0x04, 0x2B, 0x00},  {26, 0x8F, 0x04, 0x3D, 0x00},  {27, 0x8F, 0x08, 0x08, 0x00},
    {28, 0x8F, 0x08, 0x15, 0x00},  {29, 0x8F, 0x08, 0x07, 0x00},  {30, 0x8F, 0x08, 0x0F, 0x00},
    {31, 0x8E, 0x01, 0x23, 0x02},  {32, 0x8E, 0x01, 0x24, 0x02},  {33, 0x8E, 0x01, 0x25, 0x02},
    {34, 0x8E, 0x01, 0x26, 0x02},  {35, 0x8E, 0x01, 0x27, 0x02},  {36, 0x8E, 0x01, 0x21, 0x02},
    {37, 0x8E, 0x01, 0x2A, 0x02},  {38, 0x8E, 0x01, 0x8A, 0x01},  {39, 0x8E, 0x01, 0xCD, 0x00},
    {40, 0x8E, 0x01, 0xB7, 0x00},  {41, 0x8E, 0x01, 0xB6, 0x00},  {42, 0x8E, 0x01, 0xB5, 0x00},
    {43, 0x8E, 0x01, 0xE9, 0x00},  {44, 0x8E, 0x01, 0xEA, 0x00},  {45, 0x8E, 0x01, 0xE2, 0x00},
    {46, 0x8E, 0x01, 0x83, 0x01},  {47, 0x88, 0x00, 0x00, 0x00},  {48, 0x8A, 0x00, 0x00, 0x00},
    {49, 0x89, 0x00, 0x00, 0x00},  {50, 0x97, 0x00, 0x00, 0x00},  {51, 0x98, 0x00, 0x00, 0x00},
    {52, 0x8B, 0x00, 0x00, 0x00},  {53, 0x8C, 0x00, 0x00, 0x00},  {54, 0x9B, 0x08, 0x00, 0x00},
    {55, 0x9A, 0x01, 0x01, 0x01},  {57, 0x94, 0x00, 0x00, 0x00},  {58, 0x95, 0x00, 0x00, 0x00},
    {59, 0x8D, 0x00, 0x00, 0x00},  {60, 0x9F, 0x00, 0x00, 0x00},  {61, 0xA0, 0x00, 0x00, 0x00},
    {62, 0x8F, 0x08, 0x10, 0x00},  {63, 0x97, 0x01, 0x00, 0x00},  {200, 0x91, 0x00, 0x00, 0x00},
    {510, 0x9D, 0x00, 0x00, 0x00},
};

// An entry that this apply does not encode keeps what an earlier apply wrote there.
uint8_t ButtonTable[kButtonTableSize] = {};
std::map<uint8_t, QString> macroSlotMap;

namespace {
const ButtonFunctionRow* findRow(int32_t code)
{
    for (const ButtonFunctionRow& row : ButtonFunctionTable) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

// The sniper step as the value byte of the sensor's first DPI range.
uint8_t sniperByte(int sensor, uint8_t step)
{
    // The step is clamped into the range its sensor's table takes, e.g. step 70 on sensor 3325
    // looks up step 50. Sensor 3335 keeps only the low byte of its table value, and any sensor not
    // listed gets the fixed byte 0x04.
    switch (sensor) {
    case 3325: return static_cast<uint8_t>(stepTable3325(std::clamp<int>(step, 1, 50)));
    case 3327: return static_cast<uint8_t>(stepTable3327(std::clamp<int>(step, 1, 61)));
    case 3335: return static_cast<uint8_t>(stepTable3335(std::clamp<int>(step, 1, 160)) & 0xFF);
    case 3360: return static_cast<uint8_t>(step - 1);
    case 3389:
    case 3212:
    case 3104: return step;
    default: return 0x04;
    }
}

bool isCtrl(int c) { return c == 29 || c == 238; }
bool isShift(int c) { return c == 42 || c == 54; }
bool isAlt(int c) { return c == 56 || c == 239; }
bool isWin(int c) { return c == 91 || c == 92; }

// `a` is written too: macro entries store their slot in Res4.
void encodeEntry(ButtonAssignment& a, uint8_t (&e)[4])
{
    const ButtonFunctionRow* row = findRow(a.Fun);
    e[0] = row ? row->b0 : 0;
    e[1] = row ? row->b1 : 0;
    e[2] = row ? row->b2 : 0;
    e[3] = row ? row->b3 : 0;
    switch (a.Fun) {
    case FunMacro:
    case FunGunFile: {
        // A name already in the map reuses its slot. -1 (empty map) takes slot 0, and 255 (unknown
        // name) takes the map's size as its slot. Because writeButtonTable clears the map and
        // slots are handed out from 0 without gaps, this is the next free number: with slots 0 and
        // 1 taken, a new macro gets 2.
        int slot = macroSlotOf(a.macroname);
        if (slot == -1) {
            macroSlotMap[0] = a.macroname;
            slot = 0;
        } else if (slot == 255) {
            slot = static_cast<int>(macroSlotMap.size());
            macroSlotMap[static_cast<uint8_t>(slot)] = a.macroname;
        }
        const uint8_t s = static_cast<uint8_t>(slot);
        // The loop mode rides in the top two bits of the slot byte. Counted play sends LoopNumber
        // low byte first, e.g. 300 gives 2C 01.
        if (a.Res1 == MacroLoopWhileHeld) {
            e[1] = s | 0x80;
            e[2] = e[3] = 0xFF;
        } else if (a.Res1 == MacroLoopUntilPress) {
            e[1] = s | 0x40;
            e[2] = e[3] = 0xFF;
        } else {  // play LoopNumber times; an unknown loop mode is taken as this one
            e[1] = s;
            e[2] = static_cast<uint8_t>(a.LoopNumber & 0xFF);
            e[3] = static_cast<uint8_t>((a.LoopNumber >> 8) & 0xFF);
        }
        a.Res4 = s;
        break;
    }
    case FunSingleKey: {
        int usage = 0;
        scanCodeToHidUsage(a.Res1, usage);
        e[0] = 0x90;
        e[1] = 0;
        e[2] = static_cast<uint8_t>(usage);
        e[3] = 0;
        break;
    }
    case FunSniper: {
        const uint8_t b = sniperByte(readMouseSensor(), a.Res1);
        e[0] = 0x9A;
        e[1] = 0x01;
        e[2] = e[3] = b;
        break;
    }
    case FunComboKey: {
        int sum = 0;
        uint8_t key = 0;
        // Each nonzero usage is turned back into a scan code. Modifiers add 1, 2, 4 or 8 to sum,
        // and any other key becomes `key`, the last one in slot order winning. The sum is shifted
        // right once, so Shift and Alt give 2 + 4 = 6 and the byte 3.
        for (int j = 0; j < 10; ++j) {
            const uint8_t usage = a.KeyInfo[j].map;
            if (usage == 0)
                continue;
            int c = 0;
            hidUsageToScanCode(usage, c);
            if (isCtrl(c))
                sum += 1;
            else if (isShift(c))
                sum += 2;
            else if (isAlt(c))
                sum += 4;
            else if (isWin(c))
                sum += 8;
            else
                key = usage;
        }
        e[0] = 0x8F;
        e[1] = static_cast<uint8_t>(sum >> 1);
        e[2] = key;
        e[3] = 0;
        break;
    }
    case FunFireKey:
        e[0] = 0x99;
        // With Res1 set, the entry carries KeyNumber divided by ten in its last byte, so 250 gives
        // 25.
        if (a.Res1 != 0) {
            e[1] = a.Res1;
            e[2] = static_cast<uint8_t>(a.LoopNumber & 0xFF);
            e[3] = static_cast<uint8_t>((a.KeyNumber / 10) & 0xFF);
        } else {
            e[1] = 0x81;
            e[2] = 0x03;
            e[3] = 0x00;
        }
        break;
    default:
        break;
    }
}
}  // namespace

int macroSlotOf(const QString& name)
{
    if (macroSlotMap.empty())
        return -1;
    for (const auto& [slot, slotName] : macroSlotMap) {
        if (slotName == name)
            return slot;
    }
    return 255;
}

int encodeButton(int profile, int record, int position)
{
    if (profile < 0 || profile >= kSlotCount || record < 0 || record >= kButtonEntryCount)
        return 1;
    // A button goes to byte 2 + 4 × its buttonPositionMap value. Value 3 fills bytes 14-17, and
    // the largest, 21, fills 86-89, just below wheel down at 90.
    int place;
    if (position == kWheelUpPosition) {
        place = 94;
    } else if (position == kWheelDownPosition) {
        place = 90;
    } else if (position >= 0 && position < kButtonMatrixSize && buttonPositionMap[position] < kButtonPositions) {
        place = 2 + 4 * buttonPositionMap[position];
    } else {
        // A buttonPositionMap value of 255 is skipped silently; other misses are logged.
        if (position < 0 || position >= kButtonMatrixSize || buttonPositionMap[position] != 255)
            qCDebug(lcDevice) << "Button" << position << "has no place in the button table; not sent";
        return 1;
    }
    uint8_t entry[4];
    encodeEntry(deviceConfig.profiles[profile].buttons[record], entry);
    std::memcpy(ButtonTable + place, entry, 4);
    ButtonTable[0] = 0x0A;
    ButtonTable[1] = 0x00;
    return 1;
}

SendResult writeButtonTable()
{
    Q_ASSERT(mayUseApplyData());
    // Cleared first, so slots are numbered from 0 for this apply alone.
    macroSlotMap.clear();
    // Record i goes to position i, for no more buttons than the position map holds; records 40 and
    // 41 are the wheel.
    const int n = std::min(readButtonCount(), kButtonMatrixSize);
    for (int i = 0; i < n; ++i)
        encodeButton(0, i, i);
    encodeButton(0, 40, kWheelUpPosition);
    encodeButton(0, 41, kWheelDownPosition);

    struct Frame {
        int offset;
        int length;
        uint8_t phase;
    };
    // The two header bytes go alone, then four 24-byte frames cover bytes 2 to 97 (2 + 4 × 24 =
    // 98).
    for (const Frame& f : {Frame{0, 2, PhaseFirst}, Frame{2, 24, PhaseNext}, Frame{26, 24, PhaseNext},
                           Frame{50, 24, PhaseNext}, Frame{74, 24, PhaseNext}}) {
        const SendResult r = sendReport(makeTableFrame(CmdButtons, f.offset, f.phase, ButtonTable + f.offset, f.length));
        if (r != SendOk)
            return r;
    }
    // These four bytes come from a separate buffer, not ButtonTable. Any failure returns before
    // the commit.
    const uint8_t ff[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    const SendResult r = sendReport(makeTableFrame(CmdButtons, 98, PhaseNext, ff, 4));
    if (r != SendOk)
        return r;
    return sendReport(makeCommitFrame(CmdButtons));
}
