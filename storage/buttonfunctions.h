#pragma once
// Button function codes: the number kept in ButtonAssignment::Fun for the function chosen for a
// button. The button page offers and names them; the device layer turns each into the mouse's
// four-byte button entry.
//
// Fields of the assignment that the codes use besides Fun:
//   FunSingleKey (6)     Res1 = the program's key code of the key
//   FunComboKey (7)      KeyInfo = {HID usage, 0x05, 0x80 press / 0x00 release} per key: the presses
//                        (Shift, Ctrl, Win, Alt with their left-hand usages, then the key), then the
//                        releases in reverse order; the other events 0
//   FunFireKey (12)      Res1 = 0x81 left, 0x82 right, 0x84 middle button or a key's HID usage;
//                        LoopNumber = times (1-255); KeyNumber = delay in ms
//   FunSniper (55)       Res1 = the sniper DPI step
//   FunMacro (200),      macroname = the macro (or gun file); Res1 = loop mode (MacroLoopMode);
//   FunGunFile (510)     LoopNumber = loop count 1-255; KeyNumber and KeyInfo = the file's event
//                        count (0-63) and events {type, L, H}; Res4 = the device macro slot (set
//                        when the button table is sent)

#include <cstdint>

enum ButtonFunctionCode : int32_t {
    FunNone = 0,
    FunLeft = 1,
    FunRight = 2,
    FunMiddle = 3,
    FunForward = 4,
    FunBack = 5,
    FunSingleKey = 6,
    FunComboKey = 7,
    FunFireKey = 12,
    FunDeviceFunction13 = 13,  // known to the mouse, offered by no menu
    FunButtonOff = 16,
    FunCut = 17,
    FunCopy = 18,
    FunPaste = 19,
    FunSelectAll = 20,
    FunFind = 21,
    FunNew = 22,
    FunPrint = 23,
    FunSave = 24,
    FunSwitchWindow = 25,
    FunCloseWindow = 26,
    FunMyComputer = 27,
    FunRun = 28,
    FunShowDesktop = 29,
    FunLockPc = 30,
    FunBrowserHome = 31,
    FunBrowserBackward = 32,
    FunBrowserForward = 33,
    FunBrowserStop = 34,
    FunBrowserRefresh = 35,
    FunBrowserSearch = 36,
    FunBrowserFavorite = 37,
    FunMail = 38,
    FunPlayPause = 39,
    FunMediaStop = 40,
    FunPreviousTrack = 41,
    FunNextTrack = 42,
    FunVolumeUp = 43,
    FunVolumeDown = 44,
    FunMute = 45,
    FunMediaPlayer = 46,
    FunDpiSwitch = 47,
    FunDpiUp = 48,
    FunDpiDown = 49,
    FunRateUp = 50,
    FunRateDown = 51,
    FunScrollUp = 52,
    FunScrollDown = 53,
    FunLedSwitch = 54,
    FunSniper = 55,
    FunProfileUp = 57,
    FunProfileDown = 58,
    FunProfileSwitch = 59,
    FunDeviceFunction60 = 60,  // known to the mouse, offered by no menu
    FunDeviceFunction61 = 61,  // known to the mouse, offered by no menu
    FunBossKey = 62,
    FunRateSwitch = 63,
    FunMacro = 200,
    FunGunFile = 510,
};

// Loop modes of a macro button (Res1).
enum MacroLoopMode : uint8_t {
    MacroLoopCount = 0,       // play LoopNumber times
    MacroLoopWhileHeld = 1,   // repeat while the button is held
    MacroLoopUntilPress = 2,  // repeat until the button is pressed again
};

inline bool isMacroFunction(int32_t code) { return code == FunMacro || code == FunGunFile; }
