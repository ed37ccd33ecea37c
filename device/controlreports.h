#pragma once
// Begin and end marks of an upload, profile selection, apply masks, and the settings and lighting
// tables. Every builder sends its frames one by one and stops at the first result that is not
// SendOk, so that a failed table is never committed.

#include "device/report.h"

struct ConfigBlock;

constexpr int kDeviceEffectCount = 10;

// The mouse's lighting effect (1-10) for a LedMode of the lighting page (6 above 13).
int deviceEffectForLedMode(int ledMode);

// FA 46 mark: 0 begins an upload, 1 ends it.
SendResult sendBeginEnd(int mark);
// Makes onboard profile `profile` current (FA 44 p, then apply mask 0x01). Always returns 1; the
// results of its frames are not looked at.
int selectProfile(int profile);
// FA 40 F3 m for m = 04, 01, 02, 08, 10.
SendResult sendApplyMasks();
// The settings table of `config` (19 bytes) and its commit.
SendResult writeSettingsTable(const ConfigBlock* config);
// The ten lighting records built from profile 0 of deviceConfig, and their commit.
SendResult writeLedTable();
