#pragma once
// Test support of the main-window tests: the window's delays wait for timers().advance(), the
// poll thread's pauses are a hundredth as long, a fresh per-user directory seeded with the shipped
// files, and the emulated mouse (with nothing plugged in) behind the HID layer. Made in a test's
// init() and dropped in its cleanup(); everything is put back in reverse order.

#include "emulator/emulatedmouse.h"
#include "platform/clock.h"
#include "platform/hid.h"
#include "platform/timers.h"
#include "storage/paths.h"
#include "support/testenv.h"

class WindowFixture {
public:
    WindowFixture()
    {
        setDeviceClock(&m_clock);
        m_seeded = seedUserConfigDir();
        setHidBackend(&m_mouse);
    }
    ~WindowFixture()
    {
        setHidBackend(nullptr);
        setDeviceClock(nullptr);
    }
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    // Whether the per-user directory was seeded.
    bool seeded() const { return m_seeded; }
    ManualTimers& timers() { return m_timers; }
    TestEnv& env() { return m_env; }
    EmulatedMouse& mouse() { return m_mouse; }

private:
    ManualTimers m_timers;
    TestClock m_clock{0.01};
    TestEnv m_env;
    bool m_seeded = false;
    EmulatedMouse m_mouse;
};
