/*
 * Reads and sets the X pointer speed over a fresh display connection in each call. Devices
 * carrying the libinput acceleration property are used when any exist, otherwise the core pointer
 * control, and a write is checked by reading the speed back.
 */
#include "platform/x11pointerspeed.h"

#include "platform/session.h"
#include "platform/x11display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {
const char kLibinputAccel[] = "libinput Accel Speed";

// The slave pointers that carry the libinput acceleration property.
std::vector<int> libinputPointers(Display* dpy, Atom prop)
{
    std::vector<int> ids;
    // The atom is looked up with only-if-exists, so None means the server knows no such property
    // name and the list stays empty; XI2 2.0 is needed to list device properties.
    if (prop == None || !hasXInput2(dpy, 2, 0))
        return ids;
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(dpy, XIAllDevices, &count);
    for (int i = 0; i < count; ++i) {
        if (devices[i].use != XISlavePointer)
            continue;
        int nprops = 0;
        Atom* props = XIListProperties(dpy, devices[i].deviceid, &nprops);
        if (std::find(props, props + nprops, prop) != props + nprops)
            ids.push_back(devices[i].deviceid);
        XFree(props);
    }
    XIFreeDeviceInfo(devices);
    return ids;
}

bool readLibinputAccel(Display* dpy, int device, Atom prop, double& value)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom floatAtom = XInternAtom(dpy, "FLOAT", False);
    if (XIGetProperty(dpy, device, prop, 0, 1, False, AnyPropertyType, &type, &format, &items, &after, &data)
        != Success)
        return false;
    // Only a 32-bit FLOAT item counts; any other type or an empty reply leaves value untouched and
    // gives false.
    const bool ok = data && type == floatAtom && format == 32 && items >= 1;
    if (ok) {
        float f;  // XI2 properties carry 32-bit items packed (not in longs)
        std::memcpy(&f, data, sizeof f);
        value = f;
    }
    if (data)
        XFree(data);
    return ok;
}
}  // namespace

const char* X11PointerSpeed::unavailableReason()
{
    if (isWaylandSession())
        return "Wayland session";
    X11Display dpy(X11Display::NotInWaylandSession);
    return dpy.get() ? "" : "no X11 display";
}

int X11PointerSpeed::speed()
{
    X11Display dpy(X11Display::NotInWaylandSession);
    if (!dpy.get())
        return 0;
    const Atom prop = XInternAtom(dpy.get(), kLibinputAccel, True);
    // The first device whose property reads back decides the speed; the other devices are not
    // consulted.
    for (int id : libinputPointers(dpy.get(), prop)) {
        double accel = 0;
        if (readLibinputAccel(dpy.get(), id, prop, accel))
            return pointerSpeedFromLibinput(accel);
    }
    int num = 0, den = 0, threshold = 0;
    XGetPointerControl(dpy.get(), &num, &den, &threshold);
    return pointerSpeedFromCore(num, den);
}

int X11PointerSpeed::setSpeed(int speed)
{
    X11Display dpy(X11Display::NotInWaylandSession);
    if (!dpy.get())
        return PointerSpeedUnavailable;
    const Atom prop = XInternAtom(dpy.get(), kLibinputAccel, True);
    const std::vector<int> devices = libinputPointers(dpy.get(), prop);
    if (!devices.empty()) {
        const Atom floatAtom = XInternAtom(dpy.get(), "FLOAT", False);
        float accel = static_cast<float>(pointerSpeedToLibinput(speed));
        for (int id : devices)
            XIChangeProperty(dpy.get(), id, prop, floatAtom, 32, PropModeReplace,
                             reinterpret_cast<unsigned char*>(&accel), 1);
    } else {
        // Core acceleration is the fraction speed/10, so speed 15 asks for 1.5; the threshold is
        // left as it is.
        XChangePointerControl(dpy.get(), True, False, speed, 10, 0);
    }
    // XSync waits until the server has handled the requests, so the read-back over a new
    // connection sees them; a value that does not come back unchanged reports PointerSpeedFailed.
    XSync(dpy.get(), False);
    return this->speed() == speed ? PointerSpeedOk : PointerSpeedFailed;
}
