#pragma once
// The primary monitor of the X screen: the area the OSD's popups are laid out on. With RandR the
// output marked primary (else the first lit one), else the whole screen. Read afresh at each call,
// so that a changed screen is followed.

#include <X11/Xlib.h>

struct ScreenArea {
    int x = 0;  // origin of the monitor on the X screen
    int y = 0;
    int width = 0;
    int height = 0;
};

ScreenArea primaryScreenArea(Display* display);
