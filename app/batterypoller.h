#pragma once
// The battery-and-status poll thread as the main window sees it: start it (its signals reach the
// window's slots, queued on the GUI thread) and stop it (blocks until the thread has left its
// loop). The window holds at most one poller at a time.

#include <functional>
#include <memory>

class QObject;

class BatteryPoller {
public:
    virtual ~BatteryPoller() = default;
    // Creates the thread, connects RefreshBatteryStatus, RefreshStatus and RefreshWriteStatus to
    // the window's slots and starts it.
    virtual void start(QObject* window) = 0;
    // Asks the thread to leave its loop and waits until it has finished.
    virtual void stop() = 0;
};

using BatteryPollerFactory = std::function<std::unique_ptr<BatteryPoller>()>;

// The factory the main window uses for each start. Until the poll thread exists the default
// factory makes a poller that polls nothing; tests install their own. Passing an empty function
// restores the default.
void setBatteryPollerFactory(BatteryPollerFactory factory);
std::unique_ptr<BatteryPoller> makeBatteryPoller();
