#pragma once
// The world the window tests build the window in: a private configuration, the emulated receiver
// and mouse, manual timers, a fast device clock and a pointer-speed backend that only remembers
// what it was given. Built in a test's init() and torn down in its cleanup(); the seams of the
// message boxes and file dialogs are emptied at the end.

#include "device/applyworker.h"
#include "emulator/emulatedmouse.h"
#include "platform/clock.h"
#include "platform/hid.h"
#include "platform/pointerspeed.h"
#include "platform/timers.h"
#include "storage/paths.h"
#include "support/testenv.h"
#include "widgets/mivofiledialog.h"
#include "widgets/mivomessagebox.h"

#include <memory>

class RememberedPointerSpeed : public PointerSpeedBackend {
public:
    int speed() override { return 0; }
    int setSpeed(int s) override
    {
        lastSet = s;
        return PointerSpeedOk;
    }
    const char* unavailableReason() override { return ""; }
    int lastSet = 0;
};

class WindowWorld {
public:
    WindowWorld()
    {
        setDeviceClock(&clock);
        seeded = seedUserConfigDir();
        mouse->addReceiver();
        setHidBackend(mouse.get());
        setPointerSpeedBackend(&speed);
        mouseOffFlag = 0;
    }
    ~WindowWorld()
    {
        setPointerSpeedBackend(nullptr);
        setHidBackend(nullptr);
        mouse.reset();
        env.reset();
        setDeviceClock(nullptr);
        timers.reset();
        mouseOffFlag = 0;
        MivoMessageBox::clearTestAnswers();
        MivoMessageBox::takeShownForTest();
        MivoFileDialog::clearTestAnswers();
        MivoFileDialog::takeShownForTest();
    }
    WindowWorld(const WindowWorld&) = delete;
    WindowWorld& operator=(const WindowWorld&) = delete;

    // The window's delays wait for advance(); the device's pauses are a hundredth as long.
    std::unique_ptr<ManualTimers> timers = std::make_unique<ManualTimers>();
    TestClock clock{0.01};
    std::unique_ptr<TestEnv> env = std::make_unique<TestEnv>();
    bool seeded = false;
    std::unique_ptr<EmulatedMouse> mouse = std::make_unique<EmulatedMouse>();
    RememberedPointerSpeed speed;
};

// The text of the last notice shown through the message-box seam, or an empty string.
inline QString lastNoticeShown()
{
    const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
    return shown.isEmpty() ? QString() : shown.last().text;
}
