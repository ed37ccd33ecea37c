#pragma once
// Calls handed from any thread to the thread a mailbox lives on (in the program the GUI thread), in
// an order that a thread checker sees.
//
// A call posted with a queued QMetaObject::invokeMethod is made, together with what it captured,
// on the posting thread and read on the receiving one; Qt orders the two with its own locks, which
// Debian's Qt, not built with ThreadSanitizer, hides from it. The mailbox keeps the calls under a
// std::mutex that both threads take, and Qt's event only wakes the receiving thread: nothing made
// by the posting thread travels in it.
//
//   CallMailbox m_toGui{this};                          // a member of an object on the GUI thread
//   m_toGui.post([this, result] { onResult(result); });  // on a worker
//
// Each call runs once, from the event loop of the mailbox's thread, in the order posted; each is
// woken by an event of its own, so it is delivered when a queued call posted at that moment would
// be. Calls not run when the mailbox goes are dropped there. post() may be called from any
// thread, also the mailbox's own (the call then runs later, never at once), as long as the mailbox
// lives: its owner outlives, or waits for, the threads that post.

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

class CallMailbox : public QObject {
    Q_OBJECT
public:
    explicit CallMailbox(QObject* parent = nullptr);
    ~CallMailbox() override;

    void post(std::function<void()> call);

private slots:
    void deliver();

private:
    std::mutex m_mutex;  // guards m_calls
    std::deque<std::function<void()>> m_calls;
};
