/*
 * Holds one process-wide observer under a mutex. An atomic flag lets passFileStep return without
 * locking when none is set.
 */
#include "storage/filesteps.h"

#include <atomic>
#include <mutex>

namespace {

std::mutex g_observerMutex;
FileStepObserver g_observer;
std::atomic<bool> g_observed{false};

} // namespace

void setFileStepObserver(FileStepObserver observer)
{
    const std::lock_guard<std::mutex> lock(g_observerMutex);
    g_observed = bool(observer);
    g_observer = std::move(observer);
}

void passFileStep(FileStep step, const QString& path)
{
    if (!g_observed)
        return;
    FileStepObserver observer;
    {
        const std::lock_guard<std::mutex> lock(g_observerMutex);
        observer = g_observer;
    }
    // The observer is called on a copy taken under the lock, so the mutex is not held while it
    // runs.
    if (observer)
        observer(step, path);
}
