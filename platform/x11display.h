#pragma once
// A private Xlib connection to the display named by $DISPLAY, closed when the object goes. Each
// user owns its connection and uses it on one thread. The functions below work on the connection
// they are given.

typedef struct _XDisplay Display;

class X11Display {
public:
    enum Policy {
        Always,               // whatever the session
        NotInWaylandSession,  // no connection in a Wayland session (its XWayland is not the desktop)
    };
    explicit X11Display(Policy policy = Always);
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    // Null when no display could be opened.
    Display* get() const { return m_display; }
    // The connection's file descriptor; -1 without a connection.
    int fd() const;

private:
    Display* m_display = nullptr;
};

// The server offers XInput at least in the given version; its major opcode goes to *opcode when
// that is not null.
bool hasXInput2(Display* display, int major, int minor, int* opcode = nullptr);

// Whether the left and right Alt keys are held now, by the server's key map (evdev code + 8 is the
// X key code). False for both without a connection.
void queryHeldAltKeys(Display* display, bool& left, bool& right);

// XKB's detectable auto-repeat of a connection: while it is on, the server sends a held key's
// repeats to that connection as presses alone, without a release before each. Both give the
// setting as it then is; false without a connection or where the server cannot do it.
bool detectableAutoRepeat(Display* display);
bool setDetectableAutoRepeat(Display* display, bool on);
