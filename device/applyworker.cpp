#include "device/applyworker.h"

#include "device/buttonreport.h"
#include "device/controlreports.h"
#include "device/devices.h"
#include "device/dpireport.h"
#include "device/macroupload.h"
#include "device/report.h"
#include "storage/changes.h"
#include "storage/profiles.h"
#include "storage/records.h"
#include "storage/settings.h"

std::atomic<uint8_t> mouseOffFlag{0};

namespace {
std::atomic<bool> applyInProgress{false};
// The worker that holds the apply: set with applyInProgress before the worker starts, cleared when
// applyInProgress falls.
std::atomic<QThread*> applyThread{nullptr};

uint8_t applySteps(int mask)
{
    SendResult r = sendBeginEnd(0);
    if (r == SendOk && (mask & ChangeSettings))
        r = writeSettingsTable(&deviceConfig);
    if (r == SendOk && (mask & ChangeButtons))
        r = writeButtonTable();
    if (r == SendOk && (mask & ChangeDpi))
        r = writeDpiTable(0);
    if (r == SendOk && (mask & ChangeLed))
        r = writeLedTable();
    if (r == SendOk && mask != 0)
        r = sendApplyMasks();
    if (r == SendOk)
        r = uploadMacros();
    if (r == SendOk)
        r = sendBeginEnd(1);
    return r;
}
}  // namespace

bool applyRunning() { return applyInProgress.load(); }

bool mayUseApplyData() { return !applyInProgress.load() || QThread::currentThread() == applyThread.load(); }

uint8_t applyConfigToDevice(const ConfigBlock* cfg, int mask)
{
    Q_ASSERT(mayUseApplyData());
    if (deviceCallbackTarget)
        deviceCallbackTarget->stopBatteryThread();
    deviceConfig = *cfg;
    const uint8_t result = applySteps(mask);
    // The poll thread runs again after every apply, failed ones included, so that the battery
    // display and the mouse-button notices go on.
    if (deviceCallbackTarget)
        deviceCallbackTarget->startBatteryThread();
    return result;
}

MivoProcessThread::MivoProcessThread() : QThread(nullptr)
{
    // Queued to this object's (the GUI) thread: the flag falls once the end has arrived there.
    connect(this, &MivoProcessThread::DoProcessDlg, this, [this] {
        if (m_holdsApply) {
            m_holdsApply = false;
            applyInProgress = false;
            applyThread = nullptr;
        }
    }, Qt::QueuedConnection);
}

MivoProcessThread::~MivoProcessThread()
{
    wait();
    // Pairs with the end of run(): orders its last accesses before whatever follows the delete.
    { const std::lock_guard<std::mutex> g(m_endMutex); }
    if (m_holdsApply) {
        applyInProgress = false;
        applyThread = nullptr;
    }
}

bool MivoProcessThread::startApply()
{
    bool expected = false;
    if (!applyInProgress.compare_exchange_strong(expected, true))
        return false;
    applyThread = this;
    m_holdsApply = true;
    m_live = liveConfig;
    start(QThread::InheritPriority);
    return true;
}

void MivoProcessThread::run()
{
    struct EndMark {
        std::mutex& m;
        ~EndMark() { const std::lock_guard<std::mutex> g(m); }
    } endMark{m_endMutex};
    const ConfigBlock& live = m_live;
    m_unwritten = saveDeviceSettings(live);
    if (mouseOffFlag.load() != 0) {
        result = kApplyMouseOff;
        emit DoProcessDlg();
        return;
    }
    result = 0;
    int mask = compareDeviceSettings(live, savedConfig);
    if (readConfigDiff() == 1 || writeAll != 0) {
        mask = ChangeAll;
    } else if (mask == 0) {
        emit DoProcessDlg();
        return;
    }
    result = applyConfigToDevice(&live, mask);
    savedConfig = live;
    if (!writeConfigDiff(result != 0 ? 1 : 0) && !m_unwritten.contains(userConfigIniPath()))
        m_unwritten.append(userConfigIniPath());
    emit DoProcessDlg();
}

QStringList MivoProcessThread::unwrittenFiles()
{
    Q_ASSERT(isFinished());
    // Pairs with the end of run(), as in the destructor.
    const std::lock_guard<std::mutex> g(m_endMutex);
    return m_unwritten;
}
