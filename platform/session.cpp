/*
 * Detects Wayland and XWayland from the environment and from the X connection. Also words the key
 * capture's blind spots for each scope and logs them once per process.
 */
#include "platform/session.h"

#include "platform/platformlog.h"

#include <QByteArray>
#include <QString>
#include <X11/Xlib.h>

bool isWaylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

bool isXWaylandServer(Display* display)
{
    if (!display)
        return false;
    int opcode = 0, event = 0, error = 0;
    // XWayland advertises an extension by this name, and a plain X server does not.
    return XQueryExtension(display, "XWAYLAND", &opcode, &event, &error);
}

const char* keyCaptureLimitation(KeyCaptureScope scope)
{
    switch (scope) {
    case KeyCaptureScope::Desktop:
        return "";
    case KeyCaptureScope::X11Windows:
        return "XWayland session: the key capture sees only keys typed into X11 windows; keys typed "
               "into Wayland windows and keys the desktop binds (Print Screen, Super) stay with the "
               "Wayland compositor";
    case KeyCaptureScope::OwnWindows:
        return "no X11 display: the key capture sees only keys typed into this program's windows; "
               "keys the desktop binds (Print Screen, Super) do not reach it";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

void reportKeyCaptureScopeOnce(KeyCaptureScope scope)
{
    static bool said = false;
    // The Desktop scope returns before the flag is set, so a limited scope that starts later is
    // still reported.
    if (said || scope == KeyCaptureScope::Desktop)
        return;
    said = true;
    qCInfo(lcPlatform, "%s", keyCaptureLimitation(scope));
}
