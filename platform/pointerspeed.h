#pragma once
// The desktop's pointer speed on a 1-20 scale (10 is the desktop's neutral speed).
//
// On an X11 session: the pointer devices' libinput acceleration property ("libinput Accel Speed",
// -1 to 1) where a device has it, else the core pointer acceleration. Without a display, or in a
// Wayland session (whose pointer XWayland's settings do not move), the speed is unavailable.

constexpr int kMinPointerSpeed = 1;
constexpr int kMaxPointerSpeed = 20;

enum PointerSpeedError {
    PointerSpeedOk = 0,
    PointerSpeedRefused = 1,      // a speed outside 1-20; nothing set
    PointerSpeedUnavailable = 2,  // no X11 display, or a Wayland session
    PointerSpeedFailed = 3,       // the display refused the change
};

// 1-20, or 0 when unavailable.
int getSystemPointerSpeed();
// Returns a PointerSpeedError.
int setSystemPointerSpeed(int speed);
// Why the speed is unavailable, or empty text when it is available.
const char* pointerSpeedUnavailableReason();

// The 1-20 scale against libinput's -1..1 and the core acceleration (numerator over 10).
double pointerSpeedToLibinput(int speed);
int pointerSpeedFromLibinput(double accel);
int pointerSpeedFromCore(int numerator, int denominator);
