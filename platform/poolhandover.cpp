#include "platform/poolhandover.h"

#include <QThreadPool>

#include <mutex>

namespace {
// Locked by the starting thread after the job is made, and by the job before anything else: the
// job's lock comes after the start's in time, so it orders what preceded the start before the job.
std::mutex g_handover;
}  // namespace

void startPoolJob(QThreadPool& pool, std::function<void()> job)
{
    std::function<void()> handed = [job = std::move(job)] {
        { const std::lock_guard<std::mutex> g(g_handover); }
        job();
    };
    { const std::lock_guard<std::mutex> g(g_handover); }
    pool.start(std::move(handed));
}
