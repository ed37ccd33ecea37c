#pragma once
// class DeviceEventQueue: the main window's device work, one piece at a time, in the order it came
// (the handling of each device event, the reload after a device arrived, the switch to another
// model). A piece may go on after a pause (continueAfter, through the delay seam of
// platform/timers.h, never a nested event loop); nothing else of the queue runs in between, and
// what comes meanwhile waits its turn, nothing dropped.
//
// While an apply runs (applyRunning(), until its end has reached the GUI thread) no piece starts
// and no pause ends: the queue looks again every kApplyCheckMs. So the device handles are never
// closed or opened, nor the poll thread restarted, under the apply worker. GUI thread; it never
// waits for another thread.

#include <QObject>
#include <deque>
#include <functional>
#include <optional>

class DeviceEventQueue : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void()>;
    static constexpr int kApplyCheckMs = 20;

    explicit DeviceEventQueue(QObject* parent = nullptr);

    // Queues a piece of work; it runs at once when nothing runs or waits before it and no apply
    // runs.
    void post(Work work);
    // From inside a running piece: when it returns, it goes on with `next` after ms (and after an
    // apply that runs then).
    void continueAfter(int ms, Work next);
    // Runs `work` once no apply runs: at once, or when a later look finds the apply ended.
    void whenNoApply(Work work);

    // Nothing runs, waits or is queued.
    bool idle() const { return !m_busy && m_queue.empty(); }

private:
    void pump();
    void run(Work work);
    void resume(Work work);

    std::deque<Work> m_queue;
    bool m_busy = false;  // a piece runs or waits to go on
    bool m_lookPending = false;  // a look for the apply's end is due
    std::optional<std::pair<int, Work>> m_next;
};
