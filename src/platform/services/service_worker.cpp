/*
 * Runs posted jobs in order on one thread. One lock guards the queue and the ending flag, and one
 * condition wakes both the thread and whoever waits in `Drain`.
 */
#include "platform/services/service_worker.h"

#include "platform/core/log.h"

namespace snug {
namespace {

void RunJob(std::function<void()> work) {
    try {
        work();
    } catch (const std::exception& failure) {
        Log::Error("A local service failed: {}", failure.what());
    }
}

}  // namespace

// `_thread` is the last member, so the lock and the queue exist before `Run` uses them.
ServiceWorker::ServiceWorker() : _thread([this] { Run(); }) {}

ServiceWorker::~ServiceWorker() {
    {
        const std::scoped_lock held(_lock);
        _isEnding = true;
    }
    _changed.notify_all();
    _thread.join();
}

void ServiceWorker::Post(std::function<void()> work) {
    {
        const std::scoped_lock held(_lock);
        _jobs.push_back({std::move(work), {}});
    }
    _changed.notify_all();
}

void ServiceWorker::Drain() {
    std::unique_lock held(_lock);
    _changed.wait(held, [this] { return _jobs.empty(); });
}

void ServiceWorker::Run() {
    std::unique_lock held(_lock);
    while (true) {
        _changed.wait(held, [this] { return _isEnding || !_jobs.empty(); });
        // The end waits for an empty queue, so jobs still queued run first.
        if (_jobs.empty()) {
            return;
        }
        std::function<void()> work = std::move(_jobs.front().work);
        // Unlocked, so that a job may itself post another.
        held.unlock();
        RunJob(std::move(work));
        held.lock();
        _jobs.pop_front();
        _changed.notify_all();
    }
}

}  // namespace snug
