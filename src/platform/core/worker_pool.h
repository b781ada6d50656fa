#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace snug {

// Work that is done once, by whichever thread comes to it first. What the work throws is logged as
// an error, and the job counts as done all the same.
class WorkerJob {
public:
    explicit WorkerJob(std::function<void()> work) : _work(std::move(work)) {}

    // Does it now, unless another thread has begun.
    void Attempt();
    // Returns once it is done, by this thread or another.
    void Finish();
    bool IsDone() const { return _isDone; }

private:
    std::function<void()> _work;
    std::atomic<bool> _isTaken = false;
    std::atomic<bool> _isDone = false;
};

// Threads that do jobs off the main thread, in the order given. The pool holds its jobs weakly: a
// job that its owner drops before a thread comes to it is never begun. The threads stop, and are
// joined, when the pool is destroyed, so its owner keeps what the jobs use until then.
class WorkerPool {
public:
    // Half the cores, and no more than `most` threads.
    explicit WorkerPool(unsigned most);

    // Called on the owner's thread. `first` puts the job before those that wait.
    void Add(const std::shared_ptr<WorkerJob>& job, bool first);

private:
    void Work(std::stop_token stop);

    std::mutex _mutex;
    std::condition_variable_any _added;
    std::deque<std::weak_ptr<WorkerJob>> _queue;
    std::vector<std::jthread> _threads;
};

}  // namespace snug
