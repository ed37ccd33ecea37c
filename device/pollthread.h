#pragma once
// The battery-and-status poll: a thread that asks the mouse for its battery state in its first
// cycle and then every 56 cycles (about 25 s), and passes on the status reports the mouse sends by
// itself when its own buttons change the profile, the DPI stage or the polling rate. A query
// still without its answer when a read after its pause finds nothing waiting is sent again at the
// next cycle (about a second after it when nothing else came), until an answer comes; a read
// error counts as the answer "no measurement".

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class MivoGetBatteryThread : public QThread {
    Q_OBJECT
public:
    MivoGetBatteryThread();
    ~MivoGetBatteryThread() override;

    // The thread leaves its loop at the start of its next cycle; a pause in progress ends at once.
    void stop();

    // Poll threads whose run() is in progress, and the most that ever ran at once (for tests).
    static int runningCount();
    static int maxRunningCount();
    static void resetMaxRunningCount();

signals:
    void RefreshBatteryStatus(quint8 iCharge, quint8 iLowByte, quint8 iHiByte);
    void RefreshStatus(quint8 iProfile, quint8 iDPI, quint8 iRate, quint8 iMode);
    void RefreshWriteStatus(quint8 iStatus);

protected:
    void run() override;

private:
    void pause(int ms);
    void handleBatteryReply(const uint8_t* r);

    std::atomic<bool> m_stop{false};
    std::mutex m_pauseMutex;
    std::condition_variable m_pauseCv;
};
