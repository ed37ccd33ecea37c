#pragma once
// The apply: the worker thread that saves the live configuration, finds what changed since the
// last write and writes it to the mouse, and the sequence of reports it sends.
//
// Threads: one worker at a time (startApply refuses a second). startApply copies liveConfig on the
// calling (GUI) thread, and the worker saves and sends that copy: it never reads liveConfig itself.
// While it runs it alone uses the apply's data: it writes savedConfig, deviceConfig, the button
// table, the macro slot map and the macro buffer, and sends. The GUI thread keeps off them until
// the worker's end has reached it: the busy dialog is modal, and the poll controller drops status
// reports and holds back battery reports meanwhile. mayUseApplyData() states the rule where it can
// be checked. The worker object's destruction waits for the worker's end and orders everything
// the worker did before what follows it, also for thread checkers that do not see inside
// QThread::wait.
//
// The save comes first and the mouse gets the values whatever it could write: the files it could
// not write (a full disk, a read-only folder) are kept for the window to name once the worker has
// finished (unwrittenFiles).

#include "storage/records.h"

#include <QStringList>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <mutex>

// Result of an apply besides the send results: the mouse is asleep or off, nothing was sent.
constexpr uint8_t kApplyMouseOff = 5;

// Set by the battery display (GUI thread) while the mouse reports all zeros; read by the apply
// worker. Atomic: the two threads share nothing else through it.
extern std::atomic<uint8_t> mouseOffFlag;

// True from MivoProcessThread::startApply until the worker's end has reached the GUI thread.
bool applyRunning();
// True when the calling thread may use the apply's data (liveConfig for writing, savedConfig,
// deviceConfig, ButtonTable, macroSlotMap, MacroBuffer): no apply runs, or the caller is the
// apply worker itself.
bool mayUseApplyData();

// Writes the parts of `cfg` that `mask` names (ChangeFlag bits) between a begin and an end mark,
// the macros of the button table after them. The poll thread is stopped before the first report
// and started again on every way out. Returns the first result that is not SendOk, or SendOk.
uint8_t applyConfigToDevice(const ConfigBlock* cfg, int mask);

class MivoProcessThread : public QThread {
    Q_OBJECT
public:
    MivoProcessThread();
    ~MivoProcessThread() override;

    // Takes a copy of liveConfig and starts the worker on it, unless another apply is running
    // (then returns false and does nothing).
    bool startApply();

    std::atomic<uint8_t> result{0};
    std::atomic<uint8_t> writeAll{0};

    // The paths of the settings and profile files this apply could not write, each once, in the
    // order met. Only once the worker has finished (after wait()).
    QStringList unwrittenFiles();

signals:
    void DoProcessDlg();

protected:
    void run() override;

private:
    bool m_holdsApply = false;
    // liveConfig as startApply found it: what the worker saves and sends.
    ConfigBlock m_live;
    // Written by run() only; read through unwrittenFiles() after the end.
    QStringList m_unwritten;
    // Locked once more as the last act of run() and after the wait in the destructor.
    std::mutex m_endMutex;
};
