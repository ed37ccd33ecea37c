/*
 * Runs queued work one piece at a time. pump takes pieces while nothing is busy, and run keeps
 * m_busy set across a piece's pause. resume finishes the paused piece, then pumps the rest. Every
 * wait for an apply is a timer that looks again.
 */
#include "app/deviceeventqueue.h"

#include "device/applyworker.h"
#include "platform/timers.h"

DeviceEventQueue::DeviceEventQueue(QObject* parent) : QObject(parent) {}

void DeviceEventQueue::post(Work work)
{
    m_queue.push_back(std::move(work));
    pump();
}

void DeviceEventQueue::continueAfter(int ms, Work next)
{
    // Only one continuation is allowed per run; calling this outside a piece, or twice in one
    // piece, breaks this assertion.
    Q_ASSERT(m_busy && !m_next);
    m_next = std::make_pair(ms, std::move(next));
}

void DeviceEventQueue::whenNoApply(Work work)
{
    if (!applyRunning()) {
        work();
        return;
    }
    startSingleShot(kApplyCheckMs, this, [this, work = std::move(work)]() mutable { whenNoApply(std::move(work)); });
}

void DeviceEventQueue::pump()
{
    while (!m_busy && !m_queue.empty()) {
        if (applyRunning()) {
            // Only one look is pending at a time, so repeated posts during an apply start no extra
            // timers.
            if (!m_lookPending) {
                m_lookPending = true;
                startSingleShot(kApplyCheckMs, this, [this] {
                    m_lookPending = false;
                    pump();
                });
            }
            return;
        }
        Work work = std::move(m_queue.front());
        m_queue.pop_front();
        run(std::move(work));
    }
}

void DeviceEventQueue::run(Work work)
{
    m_busy = true;
    work();
    if (m_next) {
        auto next = std::move(*m_next);
        m_next.reset();
        startSingleShot(next.first, this, [this, w = std::move(next.second)]() mutable { resume(std::move(w)); });
        return;  // still busy: the piece goes on later
    }
    m_busy = false;
}

void DeviceEventQueue::resume(Work work)
{
    if (applyRunning()) {
        startSingleShot(kApplyCheckMs, this, [this, w = std::move(work)]() mutable { resume(std::move(w)); });
        return;
    }
    run(std::move(work));
    // Pieces posted during the pause were queued, not run, and they start here.
    pump();
}
