#pragma once
// The clock seam: every pause and timeout of the device layer goes through deviceClock(), so that
// tests can run the protocol's timing in virtual or shortened time and count its pauses.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on this clock's time line (monotonic).
    virtual int64_t nowMs() = 0;
    // A pause of the device layer.
    virtual void sleepMs(int ms) = 0;
    // Waits on cv (lock held by the caller) until pred() holds or ms of this clock's time have
    // passed; returns pred(). Used by the emulated device for its reads.
    virtual bool waitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, int ms,
                         const std::function<bool()>& pred) = 0;
    // A pause of the device layer that ends early when wake() holds (checked whenever cv is
    // notified). Counts as a pause of ms. Returns wake().
    virtual bool pauseUnless(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, int ms,
                             const std::function<bool()>& wake) = 0;
};

class RealClock : public Clock {
public:
    int64_t nowMs() override;
    void sleepMs(int ms) override;
    bool waitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, int ms,
                 const std::function<bool()>& pred) override;
    bool pauseUnless(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, int ms,
                     const std::function<bool()>& wake) override;
};

// A clock for tests that records every pause by length. With scale 0 it runs on virtual time:
// pauses and waits return at once and only advance the clock (for single-threaded tests). With a
// scale above 0 it waits for real, each millisecond shortened to `scale` real milliseconds.
class TestClock : public Clock {
public:
    explicit TestClock(double scale = 0.0);
    int64_t nowMs() override;
    void sleepMs(int ms) override;
    bool waitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, int ms,
                 const std::function<bool()>& pred) override;
    bool pauseUnless(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, int ms,
                     const std::function<bool()>& wake) override;

    int pauseCount(int ms) const;  // pauses of exactly ms
    int pauseCount() const;        // all pauses
    std::vector<int> pauses() const;

private:
    double m_scale;
    int64_t m_virtualMs = 0;
    int64_t m_startRealUs = 0;
    mutable std::mutex m_mutex;
    std::vector<int> m_pauses;
};

Clock& deviceClock();
// Installs a clock for the device layer; nullptr restores the real clock. Not owned.
void setDeviceClock(Clock* clock);
