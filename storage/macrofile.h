#pragma once
// Macro files: one INI file per macro, <configDirPath>/MacroDB/<name>.MSMACRO, group "Setting",
// with "Count" events stored as the integers "Map_<i>" (type), "DataH_<i>" and "DataL_<i>".
// A missing key reads as 0; each event value keeps its low 8 bits.

#include <QString>
#include <cstdint>
#include <vector>

struct ButtonAssignment;

// Event types as a macro file stores them.
enum MacroEventType : uint8_t {
    MacroKeyPress = 0x84,       // L = HID keyboard usage
    MacroKeyRelease = 0x04,     // L = HID keyboard usage
    MacroButtonPress = 0x81,    // L = button mask (1 left, 2 right, 4 middle, 8 forward, 16 back)
    MacroButtonRelease = 0x01,  // L = button mask
    MacroMove = 0x02,           // L horizontal, H vertical step (1-120 right/down, above 120 left/up)
    MacroDelay = 0x06,          // H:L = count of 10-ms units
};

struct MacroEvent {
    uint8_t type = 0;
    uint8_t H = 0;
    uint8_t L = 0;
};

// Reads the events of a macro file (macroFilePath of storage/profiles.h), at most maxEvents of them
// (-1: all the file counts). Returns the file's "Setting/Count" (a negative count reads as 0). A
// missing file, a name that fails the file-name rule, and a file that is a symbolic link or fails
// the settings-file screen read as a macro without events.
int readMacroFile(const QString& name, std::vector<MacroEvent>& events, int maxEvents = -1);

// Cuts a macro to at most maxEvents events for a place that holds no more (the mouse's macro slot,
// the editor's table): keeps the first events in order, then drops every key or button press that
// is still held at the cut, since its release was cut away; so nothing stays pressed on the mouse.
// A macro of at most maxEvents events is left as it is. Returns the number of events removed.
int cutMacroEvents(std::vector<MacroEvent>& events, int maxEvents);

// Loads a macro into a button assignment: KeyNumber := the event count brought into 0-63, KeyInfo
// events 0 to KeyNumber-1 := the file's first events in the order {type, L, H}; later events keep
// their contents. Used by the button page when a macro is chosen (the macro upload cuts what it
// sends itself, with cutMacroEvents).
void readMacroIntoAssignment(const QString& name, ButtonAssignment& assignment);
