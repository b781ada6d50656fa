/*
 * Runs queued jobs on background threads, while a thread that needs one at once can do it itself
 * through Finish. Flags in the job settle who does it and when it is done; the mutex guards only
 * the queue.
 */
#include "platform/core/worker_pool.h"

#include <algorithm>

#include "platform/core/log.h"

namespace snug {

void WorkerJob::Attempt() {
    // Only the first caller gets false back.
    if (_isTaken.exchange(true)) {
        return;
    }
    try {
        _work();
    } catch (const std::exception& error) {
        Log::Error("A job on a worker failed: {}", error.what());
    }
    // Set after a logged failure too, or Finish would wait for ever.
    _isDone = true;
    _isDone.notify_all();
}

void WorkerJob::Finish() {
    Attempt();
    _isDone.wait(false);
}

WorkerPool::WorkerPool(unsigned most) {
    // An unknown core count reads as 0 and still gives one thread.
    const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, most);
    for (unsigned i = 0; i < count; ++i) {
        _threads.emplace_back([this](std::stop_token stop) { Work(std::move(stop)); });
    }
}

void WorkerPool::Add(const std::shared_ptr<WorkerJob>& job, bool first) {
    const std::lock_guard lock(_mutex);
    _queue.insert(first ? _queue.begin() : _queue.end(), job);
    _added.notify_one();
}

void WorkerPool::Work(std::stop_token stop) {
    std::unique_lock lock(_mutex);
    while (_added.wait(lock, stop, [this] { return !_queue.empty(); }) && !stop.stop_requested()) {
        const std::shared_ptr<WorkerJob> job = _queue.front().lock();
        _queue.pop_front();
        if (job) {
            // Unlocked, so that others can add and take jobs meanwhile.
            lock.unlock();
            job->Attempt();
            lock.lock();
        }
    }
}

}  // namespace snug
