/*
 * Defines the emulator's logging category; messages below info level are off by default.
 */
#include "emulator/emulatorlog.h"

// QtInfoMsg is the lowest level enabled when no logging rule says otherwise.
Q_LOGGING_CATEGORY(lcEmulator, "mousecfg.emulator", QtInfoMsg)
