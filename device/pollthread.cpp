#include "device/pollthread.h"

#include "device/devicelog.h"
#include "device/devices.h"
#include "device/dpireport.h"
#include "device/report.h"
#include "platform/clock.h"
#include "platform/hid.h"

#include <algorithm>

namespace {
std::atomic<int> running{0};
std::atomic<int> maxRunning{0};

// Counts run() in progress.
struct RunningMark {
    RunningMark()
    {
        const int now = ++running;
        int seen = maxRunning.load();
        while (now > seen && !maxRunning.compare_exchange_weak(seen, now)) {
        }
    }
    ~RunningMark() { --running; }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;
};
}  // namespace

MivoGetBatteryThread::MivoGetBatteryThread() : QThread(nullptr) {}

MivoGetBatteryThread::~MivoGetBatteryThread()
{
    stop();
    wait();
    // Pairs with the end of run(): orders its last accesses before the delete, also for tools that
    // do not see inside QThread::wait.
    std::lock_guard<std::mutex> g(m_pauseMutex);
}

void MivoGetBatteryThread::stop()
{
    {
        std::lock_guard<std::mutex> g(m_pauseMutex);
        m_stop = true;
    }
    m_pauseCv.notify_all();
}

int MivoGetBatteryThread::runningCount() { return running.load(); }
int MivoGetBatteryThread::maxRunningCount() { return maxRunning.load(); }
void MivoGetBatteryThread::resetMaxRunningCount() { maxRunning = running.load(); }

void MivoGetBatteryThread::pause(int ms)
{
    std::unique_lock<std::mutex> lock(m_pauseMutex);
    deviceClock().pauseUnless(lock, m_pauseCv, ms, [this] { return m_stop.load(); });
}

void MivoGetBatteryThread::handleBatteryReply(const uint8_t* r)
{
    sensorLimitByte = r[10];
    emit RefreshBatteryStatus(r[6], r[4], r[5]);
    if (r[4] != 0 || r[5] != 0 || r[6] != 0)
        emit RefreshWriteStatus(r[7]);
}

void MivoGetBatteryThread::run()
{
    struct EndMark {
        std::mutex& m;
        ~EndMark() { std::lock_guard<std::mutex> g(m); }
    } endMark{m_pauseMutex};
    const RunningMark mark;
    qCDebug(lcDevice, "MivoGetBatteryThread.");
    int c = 0;
    // A query still without its answer when a read after its pause finds nothing waiting is sent
    // again at the next cycle: a reply lost on the way (or taken by another exchange) costs about
    // a second rather than 56 cycles. Reports that came first are read before that.
    bool awaitingAnswer = false;
    for (;;) {
        if (m_stop) {
            qCDebug(lcDevice, "MivoGetBatteryThread Stop.");
            return;
        }
        {
            std::lock_guard<std::mutex> lock(deviceMutex());
            if (!trafficHandle())
                return;
        }
        uint8_t in[kReportLength] = {};
        if (c == 0) {
            OutputReport query = makeReport(CmdBatteryQuery, 0, 0, 0);
            query[1] = reportChecksum(query.data());
            int n;
            {
                // The query and its reply are one exchange: no other exchange may take the reply.
                std::lock_guard<std::mutex> lock(deviceMutex());
                HidHandle* handle = trafficHandle();
                if (!handle)
                    return;
                if (hidWrite(handle, query.data(), query.size()) < 0)
                    qCWarning(lcDevice, "Unable to send a feature report.");
                deviceClock().sleepMs(10);
                n = hidReadTimeout(handle, in, kReportLength, 50);
            }
            // A read error is the answer "no measurement"; only silence is asked again.
            awaitingAnswer = n >= 0;
            if (n < 0) {
                emit RefreshBatteryStatus(0, 0, 0);
            } else {
                qCDebug(lcDevice, "Threadread bat - %x %x %x %x %x %x %x %x", in[0], in[1], in[2], in[3], in[4], in[5], in[6],
                       in[7]);
                if (in[3] == CmdBatteryQuery) {
                    handleBatteryReply(in);
                    awaitingAnswer = false;
                } else if (in[3] == CmdStatusReport)  // a status report ahead of the reply is not lost
                    emit RefreshStatus(in[4], in[5], in[6], in[7]);
            }
            pause(450);
            if (m_stop) {  // a stop during the pause ends the thread without the cycle's second read
                qCDebug(lcDevice, "MivoGetBatteryThread Stop.");
                return;
            }
            c = 2;
        } else {
            ++c;
        }

        std::fill(std::begin(in), std::end(in), 0);
        int n;
        {
            std::lock_guard<std::mutex> lock(deviceMutex());
            HidHandle* handle = trafficHandle();
            if (!handle)
                return;
            n = hidReadTimeout(handle, in, kReportLength, 50);
        }
        if (n < 0) {
            qCDebug(lcDevice, "Unable to read a feature report 1.");
            pause(450);
        } else if (in[3] == CmdStatusReport) {
            emit RefreshStatus(in[4], in[5], in[6], in[7]);
            pause(400);
        } else if (in[3] == CmdBatteryQuery) {
            handleBatteryReply(in);
            awaitingAnswer = false;
            pause(400);
        } else {
            pause(400);
        }
        if (c == 57 || (awaitingAnswer && n == 0))
            c = 0;
    }
}
