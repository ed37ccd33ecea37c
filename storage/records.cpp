/*
 * Holds the three process-wide configuration copies and the button position table, the effect
 * names marked for translation, the index clamping every loader runs, and equality for each record
 * type. Clamping puts an out-of-range slot, DPI stage or effect back to 0 and bounds button event
 * counts. Equality compares field by field and walks arrays element by element through the
 * lower-level operators, so ConfigBlock equality rests on those of ProfileRecord,
 * ButtonAssignment, LedEffectSettings and the rest.
 */
#include "storage/records.h"

#include <algorithm>

ConfigBlock savedConfig;
ConfigBlock liveConfig;
ConfigBlock deviceConfig;
// Starts all zero; loadDeviceSettings refreshes it.
uint8_t buttonPositionMap[kButtonMatrixSize] = {};

// Marked for translation in the context the lighting page translates them in.
const char* const kLedEffectNames[kLedEffectCount] = {
    QT_TRANSLATE_NOOP("QObject", "OFF"),
    QT_TRANSLATE_NOOP("QObject", "FULL LIGHTED"),
    QT_TRANSLATE_NOOP("QObject", "BREATHING"),
    QT_TRANSLATE_NOOP("QObject", "7 COLOR BREATHING"),
    QT_TRANSLATE_NOOP("QObject", "RAINBOW"),
    QT_TRANSLATE_NOOP("QObject", "FLASH"),
    QT_TRANSLATE_NOOP("QObject", "Horizontal WAVE"),
    QT_TRANSLATE_NOOP("QObject", "Horizontal GO WITHOUT TRACE"),
    QT_TRANSLATE_NOOP("QObject", "Raindrop"),
    QT_TRANSLATE_NOOP("QObject", "WAVE"),
    QT_TRANSLATE_NOOP("QObject", "GO WITHOUT TRACE"),
    QT_TRANSLATE_NOOP("QObject", "REACTIVE"),
    QT_TRANSLATE_NOOP("QObject", "yo-yo"),
    QT_TRANSLATE_NOOP("QObject", "Marbles"),
};

void clampProfileIndices(ProfileRecord& record)
{
    // An out-of-range stage falls back to the first stage rather than the last: a dpi of 9 becomes
    // 0, not 7.
    if (record.dpi >= kDpiStageCount)
        record.dpi = 0;
    if (record.LedMode >= kLedEffectCount)
        record.LedMode = 0;
    for (ButtonAssignment& b : record.buttons) {
        // KeyNumber is a count here, so kKeyEventCount itself is allowed: 70 becomes 63 and -5
        // becomes 0. A fire key's delay is kept within 1-255, so 0 becomes 1 and 300 becomes 255.
        // Other functions keep their KeyNumber unchanged.
        if (b.Fun == kFunMacro || b.Fun == kFunGunFile)
            b.KeyNumber = std::clamp<int32_t>(b.KeyNumber, 0, kKeyEventCount);
        else if (b.Fun == kFunFireKey)
            b.KeyNumber = std::clamp<int32_t>(b.KeyNumber, 1, 255);
    }
}

void clampConfigIndices(ConfigBlock& block)
{
    // A slot number of 5 or more selects slot 0.
    if (block.ProfileID >= kSlotCount)
        block.ProfileID = 0;
    for (ProfileRecord& p : block.profiles)
        clampProfileIndices(p);
}

bool operator==(const KeyEvent& a, const KeyEvent& b)
{
    return a.map == b.map && a.L == b.L && a.H == b.H;
}

bool operator==(const DpiStage& a, const DpiStage& b)
{
    return a.used == b.used && a.link == b.link && a.xy == b.xy && a.x == b.x && a.y == b.y;
}

bool operator==(const ButtonAssignment& a, const ButtonAssignment& b)
{
    // All kKeyEventCount events are compared, including those past KeyNumber, so stale events make
    // otherwise equal assignments differ.
    return a.ID == b.ID && a.Fun == b.Fun && a.LoopNumber == b.LoopNumber
        && a.KeyNumber == b.KeyNumber && std::equal(std::begin(a.KeyInfo), std::end(a.KeyInfo), b.KeyInfo)
        && a.Res1 == b.Res1 && a.Res2 == b.Res2 && a.Res3 == b.Res3 && a.Res4 == b.Res4
        && a.macroname == b.macroname;
}

bool operator==(const LedEffectSettings& a, const LedEffectSettings& b)
{
    return a.RGB == b.RGB && a.h == b.h && a.s == b.s && a.v == b.v && a.bright == b.bright
        && a.breath == b.breath;
}

bool operator==(const ProfileRecord& a, const ProfileRecord& b)
{
    return a.pollrate == b.pollrate && a.dpi == b.dpi && a.LedMode == b.LedMode && a.spare == b.spare
        && a.LedMoveOFF == b.LedMoveOFF && a.LedSleepTime == b.LedSleepTime
        && std::equal(std::begin(a.dpiStages), std::end(a.dpiStages), b.dpiStages)
        && a.mousespeed == b.mousespeed && a.dbclickspeed == b.dbclickspeed
        && a.scrollispage == b.scrollispage && a.scrollspeed == b.scrollspeed
        && a.accelenable == b.accelenable && a.acee == b.acee
        && std::equal(std::begin(a.buttons), std::end(a.buttons), b.buttons)
        && std::equal(std::begin(a.leds), std::end(a.leds), b.leds) && a.ProfileName == b.ProfileName
        && a.ProfilePath == b.ProfilePath;
}

bool operator==(const ConfigBlock& a, const ConfigBlock& b)
{
    // slotNames are compared as well, so a renamed slot makes two blocks differ even when every
    // profile matches.
    return a.ProfileID == b.ProfileID && std::equal(std::begin(a.profiles), std::end(a.profiles), b.profiles)
        && a.AngleValue == b.AngleValue && a.LiftHigh == b.LiftHigh && a.Count == b.Count
        && std::equal(std::begin(a.slotNames), std::end(a.slotNames), b.slotNames);
}
