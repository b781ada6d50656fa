#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/core/runtime.h"

namespace snug {

// The thread on which the local services answer, one job after another. A job counts as
// `PendingWork` from the moment it is posted until it has run.
class ServiceWorker {
public:
    ServiceWorker();
    // Runs what is left, then joins the thread.
    ~ServiceWorker();

    // From any thread. An exception ends that job alone and is logged.
    void Post(std::function<void()> work);
    // Blocks until no job is left. Not from a job.
    void Drain();

private:
    struct Job {
        std::function<void()> work;
        PendingWork pending;
    };

    void Run();

    std::mutex _lock;
    std::condition_variable _changed;
    // The running job stays at the front until it is done.
    std::deque<Job> _jobs;
    bool _isEnding = false;
    std::thread _thread;
};

}  // namespace snug
