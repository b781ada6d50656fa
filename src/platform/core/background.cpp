#include "platform/core/background.h"

#include <atomic>
#include <optional>

#include "platform/core/runtime.h"
#include "platform/core/worker_pool.h"

namespace snug {
namespace {

constexpr unsigned kHelpers = 2;

struct Helpers {
    WorkerPool pool{kHelpers};
};

struct Errand {
    std::function<void()> work;
    std::exception_ptr exception;
    // Set before the work stops being pending, so that the frame that follows sees it.
    std::atomic<bool> isDone = false;
    std::optional<PendingWork> pending{std::in_place};
};

}  // namespace

Routine InBackground(std::function<void()> work) {
    auto errand = std::make_shared<Errand>();
    errand->work = std::move(work);
    // The job holds the errand, so that a helper that has begun keeps it until it is through.
    auto job = std::make_shared<WorkerJob>([errand] {
        try {
            errand->work();
        } catch (...) {
            errand->exception = std::current_exception();
        }
        errand->isDone = true;
        errand->pending.reset();
    });
    Runtime::Service<Helpers>().pool.Add(job, false);
    while (!errand->isDone) {
        co_await NextFrame{};
    }
    if (errand->exception) {
        std::rethrow_exception(errand->exception);
    }
}

}  // namespace snug
