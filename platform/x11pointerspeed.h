#pragma once
// class X11PointerSpeed: the pointer speed kept by the X server. The pointer devices' libinput
// acceleration property ("libinput Accel Speed", -1 to 1) where a device has it, else the core
// pointer acceleration. One display connection per call. Unavailable without a display and in a
// Wayland session (whose pointer XWayland's settings do not move); lasts as long as the X session.

#include "platform/pointerspeed.h"

class X11PointerSpeed : public PointerSpeedBackend {
public:
    int speed() override;
    int setSpeed(int speed) override;
    const char* unavailableReason() override;
};
