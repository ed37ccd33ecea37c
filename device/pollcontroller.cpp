/*
 * Routes every poll-thread start and stop onto the controller's own thread. A call made on that
 * thread acts at once. A call from another thread is queued in m_pending, a queued processRequests
 * wakes the owner, and the caller blocks on m_requestCv until its request is done or shutdown is
 * set. m_generation counts requests, so a delayed restart can tell whether something came after
 * it. During an apply, thread signals are either dropped or held, and a 20-ms timer releases the
 * held ones afterwards.
 */
#include "device/pollcontroller.h"

#include "device/applyworker.h"
#include "device/pollthread.h"
#include "platform/timers.h"
#include "storage/records.h"

#include <QThread>
#include <memory>
#include <utility>

MivoPollController::MivoPollController(QObject* parent) : QObject(parent)
{
    // While held values wait, releaseHeld retries every 20 ms until the apply has ended.
    m_heldTimer.setInterval(20);
    connect(&m_heldTimer, &QTimer::timeout, this, &MivoPollController::releaseHeld);
}

MivoPollController::~MivoPollController() { shutdown(); }

void MivoPollController::startBatteryThread() { request(true); }

void MivoPollController::stopBatteryThread() { request(false); }

void MivoPollController::shutdown()
{
    {
        std::lock_guard<std::mutex> g(m_requestMutex);
        m_shutdown = true;
        // Advancing the generation cancels any restart still pending from restartLater.
        ++m_generation;
        // Dropped requests get no answer; their waiters are let go through m_shutdown in the wait
        // predicate.
        m_pending.clear();
    }
    m_requestCv.notify_all();
    // The poll thread is joined here only when shutdown runs on the controller's own thread.
    if (QThread::currentThread() == thread())
        doStop();
}

bool MivoPollController::isPolling() const
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return m_thread && m_thread->isRunning();
}

void MivoPollController::restartLater(int ms)
{
    Q_ASSERT(QThread::currentThread() == thread());
    unsigned generation;
    {
        std::lock_guard<std::mutex> g(m_requestMutex);
        // This snapshot is compared when the timer fires; any request made in between has advanced
        // the counter, so the restart does nothing.
        generation = m_generation;
    }
    // A request of another thread that comes after this check is carried out on this thread
    // after the start, so it still wins.
    startSingleShot(ms, this, [this, generation] {
        {
            std::lock_guard<std::mutex> g(m_requestMutex);
            if (generation != m_generation)
                return;
        }
        // request advances the generation again, so a second restart scheduled with the same
        // snapshot does nothing.
        request(true);
    });
}

void MivoPollController::request(bool start)
{
    {
        std::lock_guard<std::mutex> g(m_requestMutex);
        ++m_generation;
    }
    if (QThread::currentThread() == thread()) {
        {
            std::lock_guard<std::mutex> g(m_requestMutex);
            if (m_shutdown)
                return;
        }
        // Done directly on the owning thread, because queueing and then waiting there would block
        // the thread that has to process the queue.
        start ? doStart() : doStop();
        return;
    }
    // Another thread: the GUI thread does it, this one waits. The request itself travels through
    // our own queue; Qt's event only wakes the GUI thread.
    auto r = std::make_shared<Request>();
    r->start = start;
    {
        std::lock_guard<std::mutex> g(m_requestMutex);
        if (m_shutdown)
            return;
        m_pending.push_back(r);
    }
    QMetaObject::invokeMethod(this, "processRequests", Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(m_requestMutex);
    // Blocks the caller until the owning thread marks this request done, or until shutdown
    // releases it.
    m_requestCv.wait(lock, [this, &r] { return r->done || m_shutdown; });
}

void MivoPollController::processRequests()
{
    for (;;) {
        std::shared_ptr<Request> r;
        bool shut;
        {
            std::lock_guard<std::mutex> g(m_requestMutex);
            if (m_pending.empty())
                return;
            r = m_pending.front();
            m_pending.pop_front();
            shut = m_shutdown;
        }
        // A request taken after shutdown is answered without starting or stopping anything.
        if (!shut)
            r->start ? doStart() : doStop();
        {
            std::lock_guard<std::mutex> g(m_requestMutex);
            r->done = true;
        }
        m_requestCv.notify_all();
    }
}

void MivoPollController::doStart()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    // Stopping first keeps at most one poll thread; m_lock is recursive because doStop locks it
    // again.
    doStop();
    m_thread = new MivoGetBatteryThread;
    connect(m_thread, &MivoGetBatteryThread::RefreshBatteryStatus, this, &MivoPollController::onBatteryStatus);
    connect(m_thread, &MivoGetBatteryThread::RefreshStatus, this, &MivoPollController::onStatus);
    connect(m_thread, &MivoGetBatteryThread::RefreshWriteStatus, this, &MivoPollController::onWriteStatus);
    m_thread->start(QThread::InheritPriority);
}

void MivoPollController::doStop()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (!m_thread)
        return;
    // stop wakes the thread out of its pause; wait joins it before the delete.
    m_thread->stop();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

void MivoPollController::onBatteryStatus(quint8 iCharge, quint8 iLowByte, quint8 iHiByte)
{
    if (applyRunning()) {
        // Only the latest battery status is kept, and a newer one overwrites the held one.
        m_heldBattery = HeldBattery{iCharge, iLowByte, iHiByte};
        m_heldTimer.start();
        return;
    }
    emit RefreshBatteryStatus(iCharge, iLowByte, iHiByte);
}

void MivoPollController::onStatus(quint8 iProfile, quint8 iDPI, quint8 iRate, quint8 iMode)
{
    // Status reports during an apply are dropped rather than held, and so are those with an
    // out-of-range profile or DPI stage.
    if (applyRunning() || iProfile >= kSlotCount || iDPI >= kDpiStageCount)
        return;
    emit RefreshStatus(iProfile, iDPI, iRate, iMode);
}

void MivoPollController::onWriteStatus(quint8 iStatus)
{
    if (applyRunning()) {
        m_heldWriteStatus = iStatus;
        m_heldTimer.start();
        return;
    }
    emit RefreshWriteStatus(iStatus);
}

void MivoPollController::releaseHeld()
{
    // While the apply still runs, the timer keeps going and retries in 20 ms.
    if (applyRunning())
        return;
    m_heldTimer.stop();
    // In the order the poll thread reports a battery reply: the battery, then the write status.
    if (const auto b = std::exchange(m_heldBattery, std::nullopt))
        emit RefreshBatteryStatus(b->charge, b->low, b->high);
    if (const auto w = std::exchange(m_heldWriteStatus, std::nullopt))
        emit RefreshWriteStatus(*w);
}
