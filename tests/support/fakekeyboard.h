#pragma once
// Typing on the test's X server through XTEST (the server takes such keys as real ones), and a
// window of another client to type into. Header-only; the test links the X11 libraries.

#include "platform/x11display.h"

#include <QtTest>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

class FakeKeyboard {
public:
    FakeKeyboard()
    {
        QVERIFY2(m_display.get(), "X display");
        int event = 0, error = 0, major = 0, minor = 0;
        QVERIFY2(XTestQueryExtension(m_display.get(), &event, &error, &major, &minor), "XTEST");
    }
    ~FakeKeyboard()
    {
        if (m_foreign)
            XDestroyWindow(m_display.get(), m_foreign);
        XFlush(m_display.get());
    }
    // A key by its Linux (evdev) code; the X key code is 8 more.
    void key(int linuxKey, bool press)
    {
        XTestFakeKeyEvent(m_display.get(), unsigned(linuxKey + 8), press ? True : False, CurrentTime);
        XSync(m_display.get(), False);
    }
    void tap(int linuxKey)
    {
        key(linuxKey, true);
        key(linuxKey, false);
    }
    // Several key events sent as one batch, as a script types them: the server takes them at
    // once, mostly within one millisecond of its clock. A positive number presses that Linux key,
    // a negative one releases it.
    void typeAtOnce(const QVector<int>& keys)
    {
        for (int k : keys)
            XTestFakeKeyEvent(m_display.get(), unsigned(qAbs(k) + 8), k > 0 ? True : False, CurrentTime);
        XSync(m_display.get(), False);
    }
    // A mapped window of this (foreign) client that holds the input focus.
    void focusForeignWindow()
    {
        Display* d = m_display.get();
        if (!m_foreign) {
            m_foreign = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 200, 200, 0, 0, 0);
            XSelectInput(d, m_foreign, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
            XMapWindow(d, m_foreign);
            XEvent e;
            do
                XNextEvent(d, &e);
            while (e.type != MapNotify);
        }
        XSetInputFocus(d, m_foreign, RevertToParent, CurrentTime);
        XSync(d, False);
    }
    // Key events that reached the foreign window so far (the server handles XTEST input a moment
    // after the request).
    int foreignKeyEvents()
    {
        Display* d = m_display.get();
        XSync(d, False);
        XEvent e;
        while (XCheckWindowEvent(d, m_foreign, KeyPressMask | KeyReleaseMask, &e))
            ++m_iForeignKeys;
        return m_iForeignKeys;
    }
    // True when no client holds the keyboard grabbed (checked by grabbing it for a moment).
    bool keyboardFree()
    {
        Display* d = m_display.get();
        const int status = XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime);
        if (status == GrabSuccess)
            XUngrabKeyboard(d, CurrentTime);
        XSync(d, False);
        return status == GrabSuccess;
    }
    void setFastAutoRepeat()
    {
        XkbSetAutoRepeatRate(m_display.get(), XkbUseCoreKbd, 100, 30);
        XSync(m_display.get(), False);
    }
    Display* display() const { return m_display.get(); }

private:
    X11Display m_display;
    Window m_foreign = 0;
    int m_iForeignKeys = 0;
};
