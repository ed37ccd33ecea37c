/*
 * Converts a DPI step for a sensor code into the byte pair the mouse takes, and a step into the
 * DPI value shown for it. Most codes split their steps into two or three ranges: upper steps are
 * shifted back into the lower span of the table or formula and marked by a nonzero range byte.
 * Codes 3389, 33952 and 3395 send the step as a 16-bit word instead; an unknown code encodes to a
 * default pair and shows 0.
 */
#include "storage/dpisteps.h"

#include <algorithm>
#include <climits>
#include <cstddef>

namespace {
// Each table is indexed from the first step its lookup call names: step 1 for k3325, k3327 and
// k3335, step 2 for k3333.
constexpr uint8_t k3325[50] = {
    2,  4,  6,  8,  11, 13, 15, 18, 20, 22,  25, 27, 29, 32, 34, 36, 39, 41, 43, 46,
    48, 50, 52, 55, 57, 59, 62, 64, 66, 69,  71, 73, 76, 78, 80, 83, 85, 87, 90, 92,
    94, 97, 99, 101, 104, 106, 108, 111, 113, 115};

constexpr uint8_t k3327[61] = {
    4,  6,  9,  11, 13, 15, 18, 20, 22, 24,  27, 29, 31, 33, 36, 38, 40, 43, 45, 47,
    49, 52, 54, 56, 58, 61, 63, 65, 67, 70,  72, 74, 77, 79, 81, 83, 86, 88, 90, 92,
    95, 97, 99, 102, 104, 106, 108, 111, 113, 115,
    117, 120, 122, 124, 127, 129, 131, 133, 135, 138, 140};

constexpr uint8_t k3335[160] = {
    0,   2,   3,   4,   5,   6,   7,   9,   10,  11,  12,  13,  14,  16,  17,  18,  19,  20,  22,  23,
    24,  25,  26,  27,  29,  30,  31,  32,  33,  35,  37,  38,  39,  40,  41,  42,  44,  45,  46,  47,
    48,  50,  51,  52,  53,  54,  56,  57,  58,  59,  60,  62,  63,  64,  65,  66,  68,  69,  70,  71,
    72,  74,  75,  76,  77,  78,  80,  81,  82,  83,  84,  86,  87,  88,  89,  90,  92,  93,  94,  95,
    96,  98,  99,  100, 101, 102, 104, 105, 106, 107, 108, 110, 111, 112, 113, 114, 116, 117, 118, 119,
    120, 122, 123, 124, 125, 126, 128, 129, 130, 131, 132, 134, 135, 136, 137, 138, 140, 141, 142, 143,
    144, 146, 147, 148, 149, 150, 152, 153, 154, 155, 156, 158, 159, 160, 161, 162, 164, 165, 166, 167,
    168, 170, 171, 172, 173, 174, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 188};

constexpr uint8_t k3333[79] = {
    4,   6,   9,   11,  14,  16,  18,  21,  23,  25,  27,  29,  32,  34,  36,  39,  41,  43,  46,  48,
    50,  52,  55,  57,  59,  62,  64,  66,  69,  72,  74,  77,  78,  81,  84,  85,  88,  91,  93,  95,
    98,  100, 102, 105, 107, 109, 112, 114, 116, 119, 121, 123, 126, 128, 130, 133, 135, 137, 140, 142,
    145, 147, 149, 151, 154, 156, 158, 161, 163, 165, 168, 171, 173, 175, 178, 180, 182, 185, 187};

template <size_t N>
int lookup(const uint8_t (&table)[N], int first, int step)
{
    // Computed in long so step - first cannot overflow; a step before the first or past the
    // table's end gives 0, e.g. stepTable3333(1) gives index -1, so 0.
    const long index = static_cast<long>(step) - first;
    return index >= 0 && index < static_cast<long>(N) ? table[index] : 0;
}

DpiPair pair(long value, int range) { return {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(range)}; }

DpiPair word(uint32_t w) { return {static_cast<uint8_t>(w & 0xFF), static_cast<uint8_t>((w >> 8) & 0xFF)}; }

uint32_t clampStep(uint32_t v, uint32_t lo, uint32_t hi) { return std::min(std::max(v, lo), hi); }

// Rounds toward minus infinity: floorDiv(-38, 10) is -4, where plain division gives -3.
long floorDiv(long a, long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int toInt(long long v) { return static_cast<int>(std::min<long long>(std::max<long long>(v, INT_MIN), INT_MAX)); }
}  // namespace

int stepTable3325(int step) { return lookup(k3325, 1, step); }
int stepTable3327(int step) { return lookup(k3327, 1, step); }
int stepTable3335(int step) { return lookup(k3335, 1, step); }
// Uses the first 120 entries of k3335 only.
int stepTable3311(int step) { return step <= 120 ? lookup(k3335, 1, step) : 0; }
int stepTable3333(int step) { return lookup(k3333, 2, step); }

DpiPair encodeDpiStep(int sensor, uint32_t v, uint8_t limitByte)
{
    switch (sensor) {
    case 3325:
    case 33252:
        v = clampStep(v, 1, 75);
        // Step 60 is above 50, so it looks up step 35 (index 34) and sends range 1; steps outside
        // 1-75 are clamped first.
        return v <= 50 ? pair(stepTable3325(int(v)), 0) : pair(stepTable3325(int(v - 25)), 1);
    case 3327:
        v = clampStep(v, 1, 113);
        if (v <= 61)
            return pair(stepTable3327(int(v)), 0);
        if (v <= 92)
            return pair(stepTable3327(int(v - 31)), 1);
        // Steps 62-92 reuse table steps 31-61 with range 1, steps 93-113 reuse 41-61 with range 4;
        // step 100 looks up step 48.
        return pair(stepTable3327(int(v - 52)), 4);
    case 3311:
    case 33112:
        v = clampStep(v, 1, 180);
        return v <= 120 ? pair(stepTable3311(int(v)), 0) : pair(stepTable3311(int(v - 60)), 1);
    case 3333:
        v = clampStep(v, 2, 120);
        return v <= 79 ? pair(stepTable3333(int(v)), 0) : pair(stepTable3333(int(v - 40)), 1);
    case 3335:
    case 33352:
        v = clampStep(v, 1, 240);
        return v <= 160 ? pair(stepTable3335(int(v)), 0) : pair(stepTable3335(int(v - 80)), 1);
    case 3360:
        // No clamp here: step 121 sends 60 with range 1.
        return v <= 120 ? pair(long(v) - 1, 0) : pair(long(v) - 61, 1);
    case 3370:
        return v <= 200 ? pair(long(v) - 1, 0) : pair(long(v) - 101, 1);
    case 3212:
        if (v <= 63)
            return pair(long(v), 0);
        return v <= 94 ? pair(long(v) - 32, 1) : pair(long(v) - 63, 2);
    case 3104:
    case 31042:
        return v <= 106 ? pair(long(v), 0) : pair(long(v) - 53, 1);
    case 3389:
        // Above 320 the step is lowered by 160 and the word's top bit is set: step 321 becomes 161
        // | 0x8000, sent as bytes 0xA1 and 0x80.
        return v <= 320 ? word(v & 0xFFFF) : word(((v - 160) & 0xFFFF) | 0x8000);
    case 33952:
        return v <= 519 ? word(v & 0xFFFF) : word(((v - 260) & 0xFFFF) | 0x8000);
    case 3395:
        // With limitByte 8, steps above 399 are sent as 399.
        if (limitByte == 8 && v > 399)
            v = 399;
        return word(v & 0xFFFF);
    default:
        return {};
    }
}

int dpiStepToValue(int step, int sensor)
{
    const long long v = step;
    switch (sensor) {
    case 3325:
    case 33252:
        // Step 60 shows 200 * 60 - 5000 = 7000; both branches give 5000 at step 50.
        return toInt(v <= 50 ? 100 * v : 200 * v - 5000);
    case 3327:
        if (v <= 61)
            return toInt(100 * (v + 1));
        if (v <= 92)
            return toInt(200 * v - 6000);
        // Step 106 is fixed at 16400 where the formula would give 16500.
        return v == 106 ? 16400 : toInt(300 * v - 15300);
    case 3311:
    case 33112:
    case 3360:
        return toInt(v <= 120 ? 100 * v : 200 * v - 12000);
    case 3333:
        return toInt(v <= 80 ? 100 * v : 200 * v - 8000);
    case 3335:
    case 33352:
        return toInt(v <= 160 ? 100 * v : 200 * v - 16000);
    case 3370:
        return toInt(v <= 200 ? 50 * v : 100 * v - 10000);
    case 3389:
        return toInt(v <= 320 ? 50 * v : 100 * v - 16000);
    case 3395:
    case 33952:
        return toInt(v <= 519 ? 50 * (v + 1) : 100 * v - 25900);
    case 3399:
        return toInt(v <= 399 ? 50 * (v + 1) : 100 * v - 19900);
    case 3212: {
        if (v <= 63) {
            // Rounded down to tens, with four results snapped: step 21 gives 798, rounded to 790,
            // shown as 800.
            const long long shown = 10 * floorDiv(long(38 * v), 10);
            switch (shown) {
            case 790: return 800;
            case 1210: return 1200;
            case 1630: return 1600;
            case 2390: return 2400;
            default: return toInt(shown);
            }
        }
        if (v <= 94)
            return toInt(10 * floorDiv(long(76 * (v - 32)), 10));
        const long long shown = 10 * floorDiv(long(152 * (v - 63)), 10);
        // Step 111 gives 152 * 48 = 7296, rounded to 7290 and shown as 7200.
        return shown == 7290 ? 7200 : toInt(shown);
    }
    case 3104:
    case 31042: {
        if (v <= 106) {
            const long long shown = 40 * v;
            // Step 14 would show 560 and is shown as 500 instead.
            return shown == 560 ? 500 : toInt(shown);
        }
        return toInt(80 * v - 4240);
    }
    default:
        return 0;
    }
}
