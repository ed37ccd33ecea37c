/*
 * Chooses where the pointer speed is read and written, and routes the public get and set calls
 * through that backend. A test can install its own backend. Otherwise each call asks
 * sessionPointerSpeedBackend, which picks one of four static backends from the current environment
 * and GNOME schema. The remaining functions convert between the 1-20 scale and libinput's or the
 * core pointer's acceleration values.
 */
#include "platform/pointerspeed.h"

#include "platform/gnomepointerspeed.h"
#include "platform/session.h"
#include "platform/x11pointerspeed.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <strings.h>

namespace {
// Not owned; null means the session's backend is chosen again on every call.
PointerSpeedBackend* installedBackend = nullptr;

// The session offers no place for the pointer speed that this program can reach.
class NoPointerSpeed : public PointerSpeedBackend {
public:
    explicit NoPointerSpeed(const char* reason) : m_reason(reason) {}
    int speed() override { return 0; }
    int setSpeed(int) override { return PointerSpeedUnavailable; }
    const char* unavailableReason() override { return m_reason; }

private:
    const char* m_reason;
};

const char* environment(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable reads as empty text, so callers never get a null pointer.
    return value ? value : "";
}
}  // namespace

bool isGnomeSession()
{
    // A colon-separated list, for example "ubuntu:GNOME" or "GNOME-Classic:GNOME".
    std::string_view desktops = environment("XDG_CURRENT_DESKTOP");
    for (;;) {
        const size_t colon = desktops.find(':');
        // Splits off one name at a time: "ubuntu:GNOME" yields "ubuntu", then "GNOME", which
        // matches case-insensitively. An empty variable yields one empty name and returns false.
        const std::string_view name = desktops.substr(0, colon);
        if (name.size() == 5 && strncasecmp(name.data(), "GNOME", 5) == 0)
            return true;
        if (colon == std::string_view::npos)
            return false;
        desktops.remove_prefix(colon + 1);
    }
}

void setPointerSpeedBackend(PointerSpeedBackend* backend) { installedBackend = backend; }

PointerSpeedBackend& pointerSpeedBackend()
{
    return installedBackend ? *installedBackend : sessionPointerSpeedBackend();
}

PointerSpeedBackend& sessionPointerSpeedBackend()
{
    // Each backend is built once and kept for the process, but the choice among them is made again
    // on each call, so it follows a change in the environment or schema.
    static GnomePointerSpeed gnome;
    static X11PointerSpeed x11;
    static NoPointerSpeed otherWayland("Wayland session outside GNOME");
    static NoPointerSpeed gnomeWithoutSetting("Wayland session whose GNOME has no mouse speed setting");
    const bool gnomeSession = isGnomeSession();
    if (gnomeSession && GnomePointerSpeed::settingExists())
        return gnome;
    if (!isWaylandSession())
        return x11;
    return gnomeSession ? gnomeWithoutSetting : otherWayland;
}

int getSystemPointerSpeed() { return pointerSpeedBackend().speed(); }

int setSystemPointerSpeed(int speed)
{
    if (speed < kMinPointerSpeed || speed > kMaxPointerSpeed)
        return PointerSpeedRefused;
    return pointerSpeedBackend().setSpeed(speed);
}

const char* pointerSpeedUnavailableReason() { return pointerSpeedBackend().unavailableReason(); }

// 10 maps to 0.0, 20 to 1.0 and 1 to -0.9.
double pointerSpeedToLibinput(int speed) { return (speed - 10) / 10.0; }

int pointerSpeedFromLibinput(double accel)
{
    // Example: 0.25 gives 12.5, which rounds away from zero to 13; -1.0 gives 0, which is raised
    // to 1.
    return std::clamp(static_cast<int>(std::lround(accel * 10.0 + 10.0)), kMinPointerSpeed, kMaxPointerSpeed);
}

int pointerSpeedFromCore(int numerator, int denominator)
{
    // A zero or negative denominator returns 0, the value that means unavailable.
    if (denominator <= 0)
        return 0;
    // Example: 15/10 gives 15; 3/1 gives 30, which is clamped to 20.
    return std::clamp(static_cast<int>(std::lround(10.0 * numerator / denominator)), kMinPointerSpeed,
                      kMaxPointerSpeed);
}
