#pragma once
// The desktop's pointer speed on a 1-20 scale (10 is the desktop's neutral speed).
//
// It is set where the desktop keeps it. In a GNOME session (X11 or Wayland) that is GNOME's own
// setting, through GSettings, so that the speed outlasts the session and the compositor applies
// it; this needs GNOME's mouse settings schema, which is looked up first (a missing schema means
// the setting is missing, never an abort). Elsewhere on X11 it is the pointer devices' libinput
// acceleration property, else the core pointer acceleration. In any other Wayland session, or
// without a display, the speed is unavailable.
//
// Everything goes through the PointerSpeedBackend seam: the backend found for the session in the
// program, one chosen by the test in tests. GUI thread only.

constexpr int kMinPointerSpeed = 1;
constexpr int kMaxPointerSpeed = 20;

enum PointerSpeedError {
    PointerSpeedOk = 0,
    PointerSpeedRefused = 1,      // a speed outside 1-20; nothing set
    PointerSpeedUnavailable = 2,  // no way to set it in this session
    PointerSpeedFailed = 3,       // the desktop refused the change
};

// One place where a desktop keeps its pointer speed.
class PointerSpeedBackend {
public:
    virtual ~PointerSpeedBackend() = default;

    // 1-20, or 0 when unavailable.
    virtual int speed() = 0;
    // Sets a speed in 1-20; returns a PointerSpeedError.
    virtual int setSpeed(int speed) = 0;
    // Why the speed is unavailable, or empty text when it is available.
    virtual const char* unavailableReason() = 0;
};

// Installs the backend every later call uses; nullptr returns to the one found for the session.
// Not owned.
void setPointerSpeedBackend(PointerSpeedBackend* backend);
// The installed backend, else sessionPointerSpeedBackend().
PointerSpeedBackend& pointerSpeedBackend();
// The backend for the session as it is now: GNOME's setting in a GNOME session whose schema has
// it, else the X server unless the session is Wayland, else none.
PointerSpeedBackend& sessionPointerSpeedBackend();

// XDG_CURRENT_DESKTOP names GNOME among its desktops.
bool isGnomeSession();

// 1-20, or 0 when unavailable.
int getSystemPointerSpeed();
// Returns a PointerSpeedError; a speed outside 1-20 is refused before any backend is asked.
int setSystemPointerSpeed(int speed);
// Why the speed is unavailable, or empty text when it is available.
const char* pointerSpeedUnavailableReason();

// The 1-20 scale against -1..1 (libinput's acceleration, which GNOME's speed setting is passed to
// as it stands; 10 is 0) and the core acceleration (numerator over 10).
double pointerSpeedToLibinput(int speed);
int pointerSpeedFromLibinput(double accel);
int pointerSpeedFromCore(int numerator, int denominator);
