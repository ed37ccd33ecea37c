#pragma once
// Starts and stops the poll thread: the one path for both, used by the window (start-up, device
// events, language changes) and, as the device layer's callback target, by the apply worker
// around an upload. Lives on the GUI thread, which creates, starts, stops and deletes every poll
// thread; a call from another thread (the apply worker) is carried out on the GUI thread and waits
// until it is done. At most one poll thread runs at a time.
//
// The thread's three signals are passed on as the controller's own, on the GUI thread. While an
// apply runs (applyRunning()) status reports are dropped, and the latest battery status and write
// status are held back and passed on once the apply has ended (the poll restarts inside the apply,
// and its first battery reply must not be lost). A status report with a profile outside 0-4 or a
// DPI stage outside 0-7 is always dropped.

#include "device/callbacktarget.h"

#include <QObject>
#include <QTimer>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

class MivoGetBatteryThread;

class MivoPollController : public QObject, public DeviceCallbackTarget {
    Q_OBJECT
public:
    explicit MivoPollController(QObject* parent = nullptr);
    ~MivoPollController() override;

    // Stops a poll thread that is still there, then creates, connects and starts a new one.
    void startBatteryThread() override;
    // Stops the poll thread and waits until it has ended; nothing when there is none.
    void stopBatteryThread() override;
    // GUI thread: starts the poll thread after a pause of ms (through the delay seam of
    // platform/timers.h), unless it was started or stopped in between, from any thread: a start
    // or stop that comes later supersedes the pending restart.
    void restartLater(int ms);
    // Stops the poll thread for good: later requests do nothing, and a thread waiting for the GUI
    // thread is let go (so that the GUI thread may wait for it).
    void shutdown();

    bool isPolling() const;

signals:
    void RefreshBatteryStatus(quint8 iCharge, quint8 iLowByte, quint8 iHiByte);
    void RefreshStatus(quint8 iProfile, quint8 iDPI, quint8 iRate, quint8 iMode);
    void RefreshWriteStatus(quint8 iStatus);

private slots:
    void processRequests();
    void onBatteryStatus(quint8 iCharge, quint8 iLowByte, quint8 iHiByte);
    void onStatus(quint8 iProfile, quint8 iDPI, quint8 iRate, quint8 iMode);
    void onWriteStatus(quint8 iStatus);
    void releaseHeld();

private:
    void request(bool start);
    void doStart();
    void doStop();

    mutable std::recursive_mutex m_lock;  // guards m_thread
    MivoGetBatteryThread* m_thread = nullptr;
    struct Request {
        bool start;
        bool done = false;
    };
    std::mutex m_requestMutex;  // guards m_pending, Request::done, m_shutdown and m_generation
    std::condition_variable m_requestCv;
    std::deque<std::shared_ptr<Request>> m_pending;
    bool m_shutdown = false;
    // Counts start and stop requests; a delayed restart runs only when it is still the latest.
    unsigned m_generation = 0;

    // Battery and write status that arrived while an apply ran, passed on when it has ended.
    struct HeldBattery {
        quint8 charge, low, high;
    };
    std::optional<HeldBattery> m_heldBattery;
    std::optional<quint8> m_heldWriteStatus;
    QTimer m_heldTimer;
};
