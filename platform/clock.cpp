#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
int64_t steadyUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

RealClock realClock;
std::atomic<Clock*> currentClock{nullptr};
}  // namespace

int64_t RealClock::nowMs() { return steadyUs() / 1000; }

void RealClock::sleepMs(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool RealClock::waitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, int ms,
                        const std::function<bool()>& pred)
{
    return cv.wait_for(lock, std::chrono::milliseconds(ms > 0 ? ms : 0), pred);
}

bool RealClock::pauseUnless(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, int ms,
                            const std::function<bool()>& wake)
{
    return cv.wait_for(lock, std::chrono::milliseconds(ms > 0 ? ms : 0), wake);
}

TestClock::TestClock(double scale) : m_scale(scale), m_startRealUs(steadyUs()) {}

int64_t TestClock::nowMs()
{
    if (m_scale <= 0) {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_virtualMs;
    }
    return static_cast<int64_t>(static_cast<double>(steadyUs() - m_startRealUs) / 1000.0 / m_scale);
}

void TestClock::sleepMs(int ms)
{
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_pauses.push_back(ms);
        if (m_scale <= 0 && ms > 0)
            m_virtualMs += ms;
    }
    if (m_scale > 0 && ms > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int64_t>(ms * 1000.0 * m_scale)));
}

bool TestClock::waitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, int ms,
                        const std::function<bool()>& pred)
{
    if (m_scale <= 0) {
        if (pred())
            return true;
        {
            std::lock_guard<std::mutex> g(m_mutex);
            if (ms > 0)
                m_virtualMs += ms;
        }
        return pred();
    }
    const auto realUs = static_cast<int64_t>((ms > 0 ? ms : 0) * 1000.0 * m_scale);
    return cv.wait_for(lock, std::chrono::microseconds(realUs), pred);
}

bool TestClock::pauseUnless(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, int ms,
                            const std::function<bool()>& wake)
{
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_pauses.push_back(ms);
        if (m_scale <= 0 && ms > 0 && !wake())
            m_virtualMs += ms;
    }
    if (m_scale <= 0)
        return wake();
    const auto realUs = static_cast<int64_t>((ms > 0 ? ms : 0) * 1000.0 * m_scale);
    return cv.wait_for(lock, std::chrono::microseconds(realUs), wake);
}

int TestClock::pauseCount(int ms) const
{
    std::lock_guard<std::mutex> g(m_mutex);
    int n = 0;
    for (int p : m_pauses)
        n += (p == ms);
    return n;
}

int TestClock::pauseCount() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return static_cast<int>(m_pauses.size());
}

std::vector<int> TestClock::pauses() const
{
    std::lock_guard<std::mutex> g(m_mutex);
    return m_pauses;
}

Clock& deviceClock()
{
    Clock* c = currentClock.load();
    return c ? *c : realClock;
}

void setDeviceClock(Clock* clock) { currentClock.store(clock); }
