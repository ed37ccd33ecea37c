#pragma once
// class GnomePointerSpeed: the pointer speed kept by GNOME, the key "speed" (a double, -1 to 1)
// of the settings schema "org.gnome.desktop.peripherals.mouse", read and written through
// GSettings with the default schema source and settings backend (dconf on a desktop). GNOME's
// compositor applies a change at once, on X11 as on Wayland, and the value lasts across sessions.
//
// The schema and its key are looked up before any settings object is made, so that a missing
// schema makes the setting unavailable instead of ending the program.

#include "platform/pointerspeed.h"

class GnomePointerSpeed : public PointerSpeedBackend {
public:
    // The schema is installed and has a "speed" key holding a double.
    static bool settingExists();

    int speed() override;
    int setSpeed(int speed) override;
    const char* unavailableReason() override;
};
