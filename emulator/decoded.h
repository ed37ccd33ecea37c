#pragma once
// The mouse's committed tables taken apart into what the mouse's protocol says they hold. Tests
// compare these with expectations written from the protocol; the state dump prints them.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

using Entry4 = std::array<uint8_t, 4>;
using Record8 = std::array<uint8_t, 8>;
using MacroStep = std::array<uint8_t, 3>;  // {type, low, high}

struct DecodedSettings {
    std::array<uint8_t, 5> scrollSpeeds{};  // profiles 0-4
    uint8_t liftHigh = 0;
    uint8_t profile = 0;
    uint8_t ledMoveOff = 0;
    uint8_t ledSleepTime = 0;
    uint8_t fixed9 = 0;
    uint8_t fixed10 = 0;
    std::array<uint8_t, 5> pollRates{};  // profiles 0-4
    uint8_t fixed16 = 0;
    uint8_t dpiStage = 0;
    uint8_t effect = 0;  // lighting effect 1-10
};

struct DecodedDpiStage {
    uint8_t enable = 0;
    uint8_t first[2] = {};   // (value, range) as sent first
    uint8_t second[2] = {};  // (value, range) as sent second
};

struct DecodedDpi {
    uint8_t stageCount = 0;
    std::array<DecodedDpiStage, 8> stages{};
};

struct DecodedButtons {
    std::array<uint8_t, 2> header{};
    std::array<Entry4, 22> positions{};  // bytes 2 + 4k
    Entry4 wheelDown{};                  // bytes 90-93
    Entry4 wheelUp{};                    // bytes 94-97
    Entry4 trailer{};                    // bytes 98-101
};

struct DecodedLighting {
    std::array<Record8, 10> effects{};  // effect 1 at index 0
};

// Events of one macro slot: every three-byte position up to the last one that is not zero.
using DecodedMacroSlot = std::vector<MacroStep>;

DecodedSettings decodeSettings(const std::vector<uint8_t>& table);
DecodedDpi decodeDpi(const std::vector<uint8_t>& table);
DecodedButtons decodeButtons(const std::vector<uint8_t>& table);
DecodedLighting decodeLighting(const std::vector<uint8_t>& table);
DecodedMacroSlot decodeMacroSlot(const std::vector<uint8_t>& table, int slot);

// Text forms for the state dump.
QString settingsText(const DecodedSettings& s);
QString dpiText(const DecodedDpi& d);
QString buttonsText(const DecodedButtons& b);
QString lightingText(const DecodedLighting& l);
QString macroSlotText(const DecodedMacroSlot& m);
