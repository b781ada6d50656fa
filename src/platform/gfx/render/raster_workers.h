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

// Work that is done once, by whichever thread comes to it first.
class RasterJob {
public:
    explicit RasterJob(std::function<void()> work) : _work(std::move(work)) {}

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

// The threads that make pixels off the frame. A job that its owner drops is never begun.
class RasterWorkers {
public:
    // Half the cores, and no more than `most` threads.
    explicit RasterWorkers(unsigned most = 4);

    void Add(const std::shared_ptr<RasterJob>& job, bool first);

private:
    void Work(std::stop_token stop);

    std::mutex _mutex;
    std::condition_variable_any _added;
    std::deque<std::weak_ptr<RasterJob>> _queue;
    std::vector<std::jthread> _threads;
};

}  // namespace snug
