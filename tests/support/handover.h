#pragma once
// For tests of a hand-over from another thread to this one through a CallMailbox
// (platform/callmailbox.h): the calls the other thread posted are delivered at once, with
// QCoreApplication::sendPostedEvents(), and checked before that thread is joined. Neither the
// event loop's wake-up nor the join comes between the two threads, and this thread learns that
// the other one is done through a relaxed flag, which orders nothing: so the only order
// ThreadSanitizer sees between what the other thread made and this thread's reading is the one
// the mailbox gives, and a hand-over it cannot see is reported.
//
//   HandOverThread worker([&] { writeLanguageId(1); });  // posts to a mailbox of this thread
//   QVERIFY(worker.waitUntilDone());
//   deliverPostedCalls();
//   ... check what the delivered calls did ...
//   worker.join();
//
// Waits are bounded by turns of this thread, not by time: far more turns than the work takes on
// a busy machine, so that a thread that never ends or a call never posted fails the test rather
// than holding it up until its time limit.

#include <QCoreApplication>
#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

// Turns of this thread (each a yield of the processor) after which a wait gives up.
constexpr long kHandOverTurns = 20000000;

// Delivers the events posted to objects of this thread (to `receiver` alone when given): the
// calls other threads posted to its mailboxes run now.
inline void deliverPostedCalls(QObject* receiver = nullptr)
{
    QCoreApplication::sendPostedEvents(receiver);
}

// Delivers the posted calls, turn by turn, until `done` holds (checked after each delivery).
// False when it still does not after kHandOverTurns turns.
inline bool deliverPostedCallsUntil(const std::function<bool()>& done)
{
    for (long turn = 0; turn < kHandOverTurns; ++turn) {
        deliverPostedCalls();
        if (done())
            return true;
        std::this_thread::yield();
    }
    return false;
}

// A thread of its own that runs `work` once, for a test of what work posts to this thread.
// The destructor joins it, so that a test that failed before its join still ends cleanly.
class HandOverThread {
public:
    explicit HandOverThread(std::function<void()> work)
        : m_thread([this, work = std::move(work)] {
              work();
              m_done.store(true, std::memory_order_relaxed);  // orders nothing for the checker
          })
    {
    }
    ~HandOverThread() { join(); }
    HandOverThread(const HandOverThread&) = delete;
    HandOverThread& operator=(const HandOverThread&) = delete;

    // Waits until work has returned, without any order between the two threads. False when it
    // has not after kHandOverTurns turns.
    bool waitUntilDone()
    {
        for (long turn = 0; turn < kHandOverTurns; ++turn) {
            if (m_done.load(std::memory_order_relaxed))
                return true;
            std::this_thread::yield();
        }
        return false;
    }

    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;  // last: started once m_done exists
};
