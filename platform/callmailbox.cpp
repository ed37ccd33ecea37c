#include "platform/callmailbox.h"

#include <utility>

CallMailbox::CallMailbox(QObject* parent) : QObject(parent) {}

CallMailbox::~CallMailbox()
{
    // Calls still waiting are destroyed here, after the lock: whatever their posting threads
    // wrote into them comes before.
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard<std::mutex> g(m_mutex);
        dropped.swap(m_calls);
    }
}

void CallMailbox::post(std::function<void()> call)
{
    {
        const std::lock_guard<std::mutex> g(m_mutex);
        m_calls.push_back(std::move(call));
    }
    // One wake-up per call, made by Qt alone: the member is named, no call object of ours is built
    // on this thread for the other one to read.
    QMetaObject::invokeMethod(this, "deliver", Qt::QueuedConnection);
}

void CallMailbox::deliver()
{
    std::function<void()> call;
    {
        const std::lock_guard<std::mutex> g(m_mutex);
        if (m_calls.empty())
            return;
        call = std::move(m_calls.front());
        m_calls.pop_front();
    }
    call();
}
