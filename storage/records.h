#pragma once
// The mouse's whole configuration in memory: plain value records, copied field by field
// (QString and QColor copy as values), never by raw bytes.

#include <QColor>
#include <QString>
#include <cstdint>

constexpr int kSlotCount = 5;          // onboard profile slots
constexpr int kDpiStageCount = 8;      // DPI stages of one profile
constexpr int kButtonEntryCount = 42;  // 0-19 first set, 20-39 second set, 40/41 wheel
constexpr int kKeyEventCount = 63;     // events a button assignment can hold
constexpr int kLedEffectCount = 14;    // lighting effects
constexpr int kButtonMatrixSize = 16;  // buttons the product description describes

struct DpiStage {
    uint8_t used = 0;
    uint8_t link = 0;
    uint32_t xy = 0;
    uint32_t x = 0;
    uint32_t y = 0;
};

// One macro or key-combination step, stored as type, low byte, high byte.
struct KeyEvent {
    uint8_t map = 0;
    uint8_t L = 0;
    uint8_t H = 0;
};

struct ButtonAssignment {
    int32_t ID = 0;
    int32_t Fun = 0;
    int32_t LoopNumber = 0;
    int32_t KeyNumber = 0;
    KeyEvent KeyInfo[kKeyEventCount];
    uint8_t Res1 = 0;
    uint8_t Res2 = 0;
    uint8_t Res3 = 0;
    uint8_t Res4 = 0;
    QString macroname;
};

struct LedEffectSettings {
    QColor RGB;
    uint32_t h = 0;
    uint32_t s = 0;
    uint32_t v = 0;
    uint32_t bright = 0;
    uint32_t breath = 0;
};

struct ProfileRecord {
    uint8_t pollrate = 0;
    uint8_t dpi = 0;
    uint8_t LedMode = 0;
    uint8_t spare = 0;
    uint8_t LedMoveOFF = 0;
    uint8_t LedSleepTime = 0;
    DpiStage dpiStages[kDpiStageCount];
    uint8_t mousespeed = 0;
    uint8_t dbclickspeed = 0;
    uint8_t scrollispage = 0;
    uint8_t scrollspeed = 0;
    uint8_t accelenable = 0;
    uint8_t acee = 0;
    ButtonAssignment buttons[kButtonEntryCount];
    LedEffectSettings leds[kLedEffectCount];
    QString ProfileName;
    QString ProfilePath;
};

struct ConfigBlock {
    uint8_t ProfileID = 0;
    ProfileRecord profiles[kSlotCount];
    uint8_t AngleValue = 0;
    uint8_t LiftHigh = 0;
    uint8_t Count = 0;
    QString slotNames[kSlotCount];
};

// Button function codes whose KeyNumber counts macro events.
constexpr int kFunMacro = 200;
constexpr int kFunGunFile = 510;
constexpr int kFunFireKey = 12;

// The three process-wide copies: as loaded or last sent, as being edited, as being sent.
// Thread rule (checked with mayUseApplyData() of device/applyworker.h where it can be):
// - savedConfig: written by the GUI thread while no apply runs (loading, model reloads) and by
//   the apply worker at the end of its run; the modal busy dialog keeps the GUI thread off it
//   meanwhile.
// - liveConfig: edited by the GUI thread only (pages, window, status reports from the mouse), and
//   not while an apply runs: the busy dialog is modal and the poll controller drops status reports
//   during an apply. The apply worker reads only the copy startApply takes of it.
// - deviceConfig: written and read by the apply worker (applyConfigToDevice, the report builders);
//   the GUI thread reads it (the pointer speed of the last apply) only while no apply runs.
extern ConfigBlock savedConfig;
extern ConfigBlock liveConfig;
extern ConfigBlock deviceConfig;
// For first-set button i (0-15): where its four-byte entry sits in the mouse's button table.
extern uint8_t buttonPositionMap[kButtonMatrixSize];

// English names of the lighting effects, by LedMode value (translated by the lighting page).
extern const char* const kLedEffectNames[kLedEffectCount];

// Brings every value that indexes an array into its range: the current slot and DPI stage,
// the lighting effect, and the event counts of macro assignments (a fire key keeps its delay,
// 1-255, in KeyNumber). Used by every loader, so that nothing read from a file or another
// program's export ever indexes outside the records.
void clampProfileIndices(ProfileRecord& record);
void clampConfigIndices(ConfigBlock& block);

// The index of the block's current profile: its ProfileID, or 0 for a number outside the five
// slots, so that it never indexes past the profiles.
inline int currentProfileIndex(const ConfigBlock& block)
{
    return block.ProfileID < kSlotCount ? block.ProfileID : 0;
}

// Compares every field the files carry (spare included); colours by Qt's colour equality.
bool operator==(const KeyEvent& a, const KeyEvent& b);
bool operator==(const DpiStage& a, const DpiStage& b);
bool operator==(const ButtonAssignment& a, const ButtonAssignment& b);
bool operator==(const LedEffectSettings& a, const LedEffectSettings& b);
bool operator==(const ProfileRecord& a, const ProfileRecord& b);
bool operator==(const ConfigBlock& a, const ConfigBlock& b);
inline bool operator!=(const ConfigBlock& a, const ConfigBlock& b) { return !(a == b); }
inline bool operator!=(const ProfileRecord& a, const ProfileRecord& b) { return !(a == b); }
