#pragma once
// What kind of desktop session the program runs in, as far as the platform layer cares: a Wayland
// session (whose compositor keeps the pointer settings and every key not typed into an X11
// window) and an X server that is XWayland. Also what the key capture can see in such a session.

typedef struct _XDisplay Display;

// WAYLAND_DISPLAY is set or XDG_SESSION_TYPE is "wayland".
bool isWaylandSession();
// The X server behind the connection is XWayland.
bool isXWaylandServer(Display* display);

// What a key capture sees.
enum class KeyCaptureScope {
    Desktop,     // X11: every key of the desktop
    X11Windows,  // XWayland: only keys typed into X11 windows; the Wayland compositor keeps the rest
    OwnWindows,  // no X11 display: only keys typed into this program's windows
};
// A sentence saying what the capture misses in that scope; empty text for Desktop.
const char* keyCaptureLimitation(KeyCaptureScope scope);
// Logs that sentence (info, category mousecfg.platform) the first time a capture of a limited scope
// starts in this process; later calls and the Desktop scope say nothing.
void reportKeyCaptureScopeOnce(KeyCaptureScope scope);
