#pragma once
// The apply road: every command that writes the configuration to the mouse (Apply, OK, the
// resets, the imports) runs the apply worker behind the modal busy dialog and reports, once the
// dialog has closed, what the worker met: first the settings files it had to set aside, then one
// notice naming the files it could not write, then its result: "Mouse is sleeping or not
// connected." for 5, "Send data failed, please try again." for any other failure. Afterwards the
// desktop's pointer speed follows the profile now current, whatever the mouse answered. Apply
// first collects what the DPI and polling-rate pages keep in their own copies
// (collectPageSettings); SAVE collects them the same way, into the copy it writes to its file.
//
// The window owns the worker. The dialog closes only when the worker has ended, so the road
// returns with the worker finished, unless the event loop is ended meanwhile (the program quits):
// then the worker is left running and waitForWorker, at the window's end, waits for it. GUI thread.

#include <QObject>
#include <memory>

class MivoProcessThread;
struct ConfigBlock;
class MousecfgWidget;
struct MainWindowUi;

class ApplyRoad : public QObject {
    Q_OBJECT
public:
    ApplyRoad(MousecfgWidget& window, MainWindowUi& ui);
    ~ApplyRoad() override;

    // Copies the DPI page's eight stages into profile 0 of the block and its dpi, the pointer
    // page's two speeds and the polling-rate page's rate into the block's current profile: the
    // live configuration for Apply, a copy of it for SAVE. The pages keep what they show.
    void collectPageSettings(ConfigBlock& block);
    // Runs the worker (writeAll: every part, whatever changed) behind the busy dialog. Returns
    // the worker's result, or -1 when no worker ran to its end here (another apply still runs,
    // or the program is quitting).
    int runApplyWorker(bool writeAll);
    // True while a worker exists that has not finished.
    bool workerRunning() const;
    // Waits until a worker left running has ended, then frees it.
    void waitForWorker();

private:
    MousecfgWidget& m_window;
    MainWindowUi& m_ui;
    std::unique_ptr<MivoProcessThread> m_worker;
};
