/*
 * Owns one Xlib connection per X11Display object and offers free functions that query or set state
 * on whatever connection they are handed; each treats a null display as no connection and answers
 * false.
 */
#include "platform/x11display.h"

#include "platform/keyrecord.h"
#include "platform/session.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

X11Display::X11Display(Policy policy)
{
    // With NotInWaylandSession in a Wayland session no connection is opened, so get() stays null
    // and fd() gives -1.
    if (policy == NotInWaylandSession && isWaylandSession())
        return;
    m_display = XOpenDisplay(nullptr);
}

X11Display::~X11Display()
{
    if (m_display)
        XCloseDisplay(m_display);
}

int X11Display::fd() const
{
    return m_display ? ConnectionNumber(m_display) : -1;
}

void queryHeldAltKeys(Display* display, bool& left, bool& right)
{
    left = right = false;
    if (!display)
        return;
    char keys[32] = {};
    XQueryKeymap(display, keys);
    const auto held = [&keys](int linuxKey) {
        // XQueryKeymap fills 32 bytes with one bit per X key code, so code x sits in byte x/8 at
        // bit x%8; evdev code 30 becomes x 38, byte 4, bit 6.
        const int x = linuxKey + 8;
        return (keys[x / 8] & (1 << (x % 8))) != 0;
    };
    left = held(kLinuxKeyLeftAlt);
    right = held(kLinuxKeyRightAlt);
}

bool hasXInput2(Display* display, int major, int minor, int* opcode)
{
    if (!display)
        return false;
    int op = 0, event = 0, error = 0;
    if (!XQueryExtension(display, "XInputExtension", &op, &event, &error))
        return false;
    int serverMajor = major, serverMinor = minor;
    if (XIQueryVersion(display, &serverMajor, &serverMinor) != Success)
        return false;
    if (serverMajor < major || (serverMajor == major && serverMinor < minor))
        return false;
    if (opcode)
        *opcode = op;
    return true;
}

bool detectableAutoRepeat(Display* display)
{
    Bool supported = False;
    return display && XkbGetDetectableAutoRepeat(display, &supported) && supported;
}

bool setDetectableAutoRepeat(Display* display, bool on)
{
    // A round trip: the server has taken the setting when the answer comes.
    Bool supported = False;
    return display && XkbSetDetectableAutoRepeat(display, on ? True : False, &supported) && supported;
}
