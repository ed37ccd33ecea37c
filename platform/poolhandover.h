#pragma once
// Jobs started on a QThreadPool so that a thread checker sees the order Qt gives them. The pool
// hands a job to one of its threads under Qt's own lock; Debian's Qt is not built with
// ThreadSanitizer, which therefore does not see that lock, and would take everything the starting
// thread wrote before the start (the job's captures among it) as unordered against the job.
// startPoolJob passes the job through a std::mutex as well, which it does see. It promises the
// same as QThreadPool::start, nothing more; any thread.

#include <functional>

class QThreadPool;

void startPoolJob(QThreadPool& pool, std::function<void()> job);
