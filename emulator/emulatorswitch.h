#pragma once
// Runs the program against the emulated mouse when the environment asks for it:
//   MOUSECFG_EMULATE=1                the emulated receiver and mouse replace the HID devices
//   MOUSECFG_EMULATE=cable            the emulated cable instead of the receiver
//   MOUSECFG_EMULATOR_STATE=<file>    what the mouse holds, rewritten after every change
//   MOUSECFG_EMULATOR_LOG=<file>      every output report, one line of 33 hex bytes
//   MOUSECFG_EMULATOR_CONTROL=<file>  commands, appended by a person, that press the mouse's own
//                                     buttons: "profile N", "dpi N", "rate HZ" (controlfile.h)
// The emulated nodes' plugging is announced through the device watcher the window follows, and
// SIGUSR1 and SIGUSR2 unplug and plug in again the receiver and the cable (plugcontrol.h).
// Call once at start-up, after the application object exists and before the device table is
// enumerated.

class EmulatedMouse;

// Installs the emulated mouse as the HID backend when MOUSECFG_EMULATE is set (and not "0");
// returns it, or nullptr when the environment does not ask for it. It lives until the program ends.
EmulatedMouse* installEmulatedMouseFromEnvironment();
