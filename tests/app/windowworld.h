#pragma once
// The world the apply, profile and file-command tests build the window in: the main-window
// fixture with the emulated receiver plugged in, a pointer-speed backend that only remembers what
// it was given, and the mouse reported awake. Built in a test's init() and torn down in its
// cleanup(); the seams of the message boxes and file dialogs are emptied at the end.

#include "app/windowfixture.h"
#include "device/applyworker.h"
#include "platform/pointerspeed.h"
#include "support/shownnotice.h"
#include "widgets/mivofiledialog.h"
#include "widgets/mivomessagebox.h"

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
        mouse->addReceiver();
        setPointerSpeedBackend(&speed);
        mouseOffFlag = 0;
    }
    ~WindowWorld()
    {
        setPointerSpeedBackend(nullptr);
        mouseOffFlag = 0;
        MivoMessageBox::clearTestAnswers();
        MivoMessageBox::takeShownForTest();
        MivoFileDialog::clearTestAnswers();
        MivoFileDialog::takeShownForTest();
    }
    WindowWorld(const WindowWorld&) = delete;
    WindowWorld& operator=(const WindowWorld&) = delete;

    WindowFixture fixture;
    const bool seeded = fixture.seeded();
    EmulatedMouse* const mouse = &fixture.mouse();
    RememberedPointerSpeed speed;
};

// The last notice shown through the message-box seam (shownNotice), or an empty string.
inline QString lastNoticeShown()
{
    const QVector<MivoMessageBox::Shown> shown = MivoMessageBox::takeShownForTest();
    return shown.isEmpty() ? QString() : shownNotice(shown.last());
}
