#pragma once
// Which report groups differ between the configuration being applied and the one last written to
// the mouse. Also notices a macro that the macro editor saved again since the last apply: its
// file's write mark ("Setting/WriteSign") is read and cleared here.

#include "storage/records.h"

enum ChangeFlag {
    ChangeSettings = 1,  // settings report
    ChangeDpi = 2,       // DPI report
    ChangeButtons = 4,   // button table and macros
    ChangeLed = 8,       // lighting report
    ChangeAll = 15,
};

// The ChangeFlag bits in which newCfg differs from oldCfg. Besides what each report carries, the
// settings check compares profile 0's LedMoveOFF and LedSleepTime (the settings report sends
// those of profile 0). The button check stops at its first difference; when that difference is a
// marked macro file of an otherwise unchanged macro assignment, the mark is cleared.
int compareDeviceSettings(const ConfigBlock& newCfg, const ConfigBlock& oldCfg);

// The write mark of the macro file named `name`: 0 when the name fails the file-name rule or the
// file is missing, a symbolic link or refused by the screen. Never creates the file.
int readMacroWriteMark(const QString& name);
// Sets the mark back to 0, if the file exists and may be opened.
void clearMacroWriteMark(const QString& name);
