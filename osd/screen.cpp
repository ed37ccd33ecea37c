/*
 * Finds the monitor rectangle the OSD lays out on by asking RandR afresh at each call: first the
 * CRTC of the primary output, then the first lit CRTC, and failing both the whole X screen.
 */
#include "osd/screen.h"

#include <X11/extensions/Xrandr.h>

namespace {

bool crtcArea(Display* display, XRRScreenResources* resources, RRCrtc crtc, ScreenArea& area)
{
    // An output that has no CRTC is switched off and gives no area.
    if (crtc == None)
        return false;
    XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, crtc);
    if (!info)
        return false;
    // A CRTC counts only with a mode and a nonzero size; area is written only in that case, so a
    // dark CRTC leaves the caller's value as it was.
    const bool lit = info->mode != None && info->width > 0 && info->height > 0;
    if (lit)
        area = ScreenArea{info->x, info->y, static_cast<int>(info->width), static_cast<int>(info->height)};
    XRRFreeCrtcInfo(info);
    return lit;
}

bool randrArea(Display* display, Window root, ScreenArea& area)
{
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // Version 1.3 is the lowest the calls below need (XRRGetScreenResourcesCurrent and
    // XRRGetOutputPrimary).
    if (!XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor)
        || major < 1 || (major == 1 && minor < 3))
        return false;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources)
        return false;
    bool found = false;
    if (const RROutput primary = XRRGetOutputPrimary(display, root)) {
        if (XRROutputInfo* output = XRRGetOutputInfo(display, resources, primary)) {
            found = crtcArea(display, resources, output->crtc, area);
            XRRFreeOutputInfo(output);
        }
    }
    // When there is no lit primary output, CRTCs are tried in the server's order and the first lit
    // one wins.
    for (int i = 0; !found && i < resources->ncrtc; ++i)
        found = crtcArea(display, resources, resources->crtcs[i], area);
    XRRFreeScreenResources(resources);
    return found;
}

}  // namespace

ScreenArea primaryScreenArea(Display* display)
{
    const int screen = DefaultScreen(display);
    ScreenArea area;
    if (randrArea(display, RootWindow(display, screen), area))
        return area;
    // Without RandR, or with no lit CRTC, the whole default screen at the origin is used.
    return ScreenArea{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}
