#pragma once
// The seam for single-shot delays on the GUI thread: a pause before something runs once (a notice
// shown a moment after start-up, a restart after a pause, a box that looks again shortly). In the
// program they are Qt timers. A test installs ManualTimers and moves time on by hand, so that no
// test waits on the wall clock for them and each test decides when a delay has passed.
//
//   startSingleShot(200, this, [this] { slotWarning(); });  // once, 200 ms later, unless `this`
//                                                           // has been destroyed by then
//
//   ManualTimers timers;  // in a test: installed from here to the end of its scope
//   timers.advance(200);  // runs every delay that falls due within the next 200 ms, in order
//
// Delays are started, run and advanced on the thread of the context object (the GUI thread); a
// call from another thread must be handed to that thread first. For pauses inside the device
// layer's own threads see clock.h.

#include <QPointer>
#include <cstdint>
#include <functional>
#include <vector>

class QObject;

class TimerSource {
public:
    virtual ~TimerSource() = default;
    virtual void startSingleShot(int ms, QObject* context, std::function<void()> call) = 0;
};

// Runs `call` once, ms milliseconds from now (0: from the event loop, after the current event),
// unless `context` has been destroyed by then. The context must not be null.
void startSingleShot(int ms, QObject* context, std::function<void()> call);

// Installs a source; nullptr restores Qt's timers. Not owned.
void setTimerSource(TimerSource* source);

// Delays on a time line of its own that only advance() moves. Installs itself for its lifetime;
// delays still pending when it goes are dropped.
class ManualTimers : public TimerSource {
public:
    ManualTimers();
    ~ManualTimers() override;
    ManualTimers(const ManualTimers&) = delete;
    ManualTimers& operator=(const ManualTimers&) = delete;

    void startSingleShot(int ms, QObject* context, std::function<void()> call) override;

    // Moves time on by ms and runs each delay that falls due on the way, earliest first (equal
    // times in the order they were started), time standing at its due time while it runs. A delay
    // started by a running one runs in the same advance when it falls due within it. A delay may
    // advance time itself (from a nested event loop); time then stands at the later of the two ends.
    void advance(int ms);
    // Delays not run yet, those whose context is gone included.
    int pendingCount() const;
    // Milliseconds from now until the next pending delay falls due; -1 when none is pending.
    int msUntilNext() const;
    int64_t nowMs() const { return m_nowMs; }

private:
    struct Pending {
        int64_t dueMs;
        uint64_t order;
        QPointer<QObject> context;
        std::function<void()> call;
    };
    std::vector<Pending> m_pending;
    int64_t m_nowMs = 0;
    uint64_t m_nextOrder = 0;
};
