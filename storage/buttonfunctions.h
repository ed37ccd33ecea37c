#pragma once
// Button function codes: the number kept in ButtonAssignment::Fun for the function chosen for a
// button. The button page offers and names them (kButtonFunctionTexts below); the device layer
// turns each into the mouse's four-byte button entry.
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

#include <QtGlobal>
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
constexpr int kMacroLoopModeCount = 3;

// The name of each function the button page names, in code order: the text of the menu entry
// that offers it and the caption of a button that holds it. Source texts, translated in the
// context "QObject". Codes 57-59 are named but offered by no menu; 13, 60 and 61 have no name;
// a macro button (200, 510) shows its macro's name instead.
struct ButtonFunctionText {
    int32_t code;
    const char* text;
};
inline constexpr ButtonFunctionText kButtonFunctionTexts[] = {
    {FunLeft, QT_TRANSLATE_NOOP("QObject", "Left")},
    {FunRight, QT_TRANSLATE_NOOP("QObject", "Right")},
    {FunMiddle, QT_TRANSLATE_NOOP("QObject", "Middle")},
    {FunForward, QT_TRANSLATE_NOOP("QObject", "Forward")},
    {FunBack, QT_TRANSLATE_NOOP("QObject", "Back")},
    {FunSingleKey, QT_TRANSLATE_NOOP("QObject", "SINGLE KEY")},
    {FunComboKey, QT_TRANSLATE_NOOP("QObject", "COMBO KEY")},
    {FunFireKey, QT_TRANSLATE_NOOP("QObject", "FIRE KEY")},
    {FunButtonOff, QT_TRANSLATE_NOOP("QObject", "Button Off")},
    {FunCut, QT_TRANSLATE_NOOP("QObject", "Cut")},
    {FunCopy, QT_TRANSLATE_NOOP("QObject", "Copy")},
    {FunPaste, QT_TRANSLATE_NOOP("QObject", "Paste")},
    {FunSelectAll, QT_TRANSLATE_NOOP("QObject", "All")},
    {FunFind, QT_TRANSLATE_NOOP("QObject", "Find")},
    {FunNew, QT_TRANSLATE_NOOP("QObject", "New")},
    {FunPrint, QT_TRANSLATE_NOOP("QObject", "Print")},
    {FunSave, QT_TRANSLATE_NOOP("QObject", "Save")},
    {FunSwitchWindow, QT_TRANSLATE_NOOP("QObject", "Switch Window")},
    {FunCloseWindow, QT_TRANSLATE_NOOP("QObject", "Close Window")},
    {FunMyComputer, QT_TRANSLATE_NOOP("QObject", "My Computer")},
    {FunRun, QT_TRANSLATE_NOOP("QObject", "Run")},
    {FunShowDesktop, QT_TRANSLATE_NOOP("QObject", "Show Desktop")},
    {FunLockPc, QT_TRANSLATE_NOOP("QObject", "Lock PC")},
    {FunBrowserHome, QT_TRANSLATE_NOOP("QObject", "Browser Home")},
    {FunBrowserBackward, QT_TRANSLATE_NOOP("QObject", "Browser Backward")},
    {FunBrowserForward, QT_TRANSLATE_NOOP("QObject", "Browser Forward")},
    {FunBrowserStop, QT_TRANSLATE_NOOP("QObject", "Browser Stop")},
    {FunBrowserRefresh, QT_TRANSLATE_NOOP("QObject", "Browser Refresh")},
    {FunBrowserSearch, QT_TRANSLATE_NOOP("QObject", "Browser Search")},
    {FunBrowserFavorite, QT_TRANSLATE_NOOP("QObject", "Browser Favorite")},
    {FunMail, QT_TRANSLATE_NOOP("QObject", "Mail")},
    {FunPlayPause, QT_TRANSLATE_NOOP("QObject", "Play/Pause")},
    {FunMediaStop, QT_TRANSLATE_NOOP("QObject", "Stop")},
    {FunPreviousTrack, QT_TRANSLATE_NOOP("QObject", "Previous Track")},
    {FunNextTrack, QT_TRANSLATE_NOOP("QObject", "Next Track")},
    {FunVolumeUp, QT_TRANSLATE_NOOP("QObject", "Volume Up")},
    {FunVolumeDown, QT_TRANSLATE_NOOP("QObject", "Volume Down")},
    {FunMute, QT_TRANSLATE_NOOP("QObject", "Mute")},
    {FunMediaPlayer, QT_TRANSLATE_NOOP("QObject", "Media Player")},
    {FunDpiSwitch, QT_TRANSLATE_NOOP("QObject", "DPI Switch")},
    {FunDpiUp, QT_TRANSLATE_NOOP("QObject", "DPI +")},
    {FunDpiDown, QT_TRANSLATE_NOOP("QObject", "DPI -")},
    {FunRateUp, QT_TRANSLATE_NOOP("QObject", "Rate +")},
    {FunRateDown, QT_TRANSLATE_NOOP("QObject", "Rate -")},
    {FunScrollUp, QT_TRANSLATE_NOOP("QObject", "Scroll Up")},
    {FunScrollDown, QT_TRANSLATE_NOOP("QObject", "Scroll Down")},
    // The menu entry is made with the text "LED SWITCH" (kLedSwitchFirstText) and takes this one
    // at every retranslation, which follows at once; so this is the text shown.
    {FunLedSwitch, QT_TRANSLATE_NOOP("QObject", "Led Switch")},
    {FunSniper, QT_TRANSLATE_NOOP("QObject", "SNIPER")},
    {FunProfileUp, QT_TRANSLATE_NOOP("QObject", "Profile +")},
    {FunProfileDown, QT_TRANSLATE_NOOP("QObject", "Profile -")},
    {FunProfileSwitch, QT_TRANSLATE_NOOP("QObject", "Profile Switch")},
    {FunBossKey, QT_TRANSLATE_NOOP("QObject", "Boss Key")},
    {FunRateSwitch, QT_TRANSLATE_NOOP("QObject", "Rate Switch")},
    {FunMacro, QT_TRANSLATE_NOOP("QObject", "Macro Manager")},
};
inline constexpr const char* kLedSwitchFirstText = QT_TRANSLATE_NOOP("QObject", "LED SWITCH");

// The source text that names the code; nullptr for a code the page does not name.
inline const char* buttonFunctionText(int32_t code)
{
    for (const ButtonFunctionText& row : kButtonFunctionTexts) {
        if (row.code == code)
            return row.text;
    }
    return nullptr;
}

inline bool isMacroFunction(int32_t code) { return code == FunMacro || code == FunGunFile; }
