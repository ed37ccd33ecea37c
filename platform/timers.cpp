/*
 * Routes single-shot delays either to QTimer or to an installed TimerSource. ManualTimers keeps
 * its own list of pending delays on a private clock. It runs them in due order only when advance
 * is called.
 */
#include "platform/timers.h"

#include <QTimer>
#include <algorithm>
#include <utility>

namespace {
TimerSource* installedSource = nullptr;
}  // namespace

void startSingleShot(int ms, QObject* context, std::function<void()> call)
{
    // A null context or an empty call is ignored rather than scheduled.
    if (!context || !call)
        return;
    if (installedSource) {
        installedSource->startSingleShot(ms, context, std::move(call));
        return;
    }
    // Negative delays are treated as 0.
    QTimer::singleShot(std::max(ms, 0), context, std::move(call));
}

void setTimerSource(TimerSource* source) { installedSource = source; }

ManualTimers::ManualTimers() { setTimerSource(this); }

ManualTimers::~ManualTimers()
{
    // Uninstalls itself only if no other source has replaced it in the meantime.
    if (installedSource == this)
        setTimerSource(nullptr);
}

void ManualTimers::startSingleShot(int ms, QObject* context, std::function<void()> call)
{
    // The order counter breaks ties between equal due times.
    m_pending.push_back(Pending{m_nowMs + std::max(ms, 0), m_nextOrder++, context, std::move(call)});
}

void ManualTimers::advance(int ms)
{
    // Example: starting at time 0 with delays due at 100 and 50, advance(200) runs the 50 one at
    // time 50, then the 100 one at 100, and leaves time at 200.
    const int64_t end = m_nowMs + std::max(ms, 0);
    for (;;) {
        // The list is searched again each round because a running call may start new delays.
        const auto next = std::min_element(m_pending.begin(), m_pending.end(), [](const Pending& a, const Pending& b) {
            return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.order < b.order;
        });
        if (next == m_pending.end() || next->dueMs > end)
            break;
        // The delay is moved out and erased before its call runs, so delays started, or advance
        // called, from inside it do not disturb the list being searched.
        Pending due = std::move(*next);
        m_pending.erase(next);
        m_nowMs = due.dueMs;
        // A delay whose context was destroyed is dropped without running, but time still moves to
        // its due time.
        if (due.context)
            due.call();
    }
    // A delay may run a nested event loop in which time is moved on further: time never goes back.
    m_nowMs = std::max(m_nowMs, end);
}

int ManualTimers::pendingCount() const { return static_cast<int>(m_pending.size()); }

int ManualTimers::msUntilNext() const
{
    if (m_pending.empty())
        return -1;
    int64_t due = m_pending.front().dueMs;
    for (const Pending& p : m_pending)
        due = std::min(due, p.dueMs);
    return static_cast<int>(due - m_nowMs);
}
