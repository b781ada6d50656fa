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

}  // namespace

struct BackgroundWork::Errand {
    std::function<void()> work;
    std::exception_ptr exception;
    // Set before the work stops being pending, so that the frame that follows sees it.
    std::atomic<bool> isDone = false;
    std::optional<PendingWork> pending{std::in_place};
};

BackgroundWork::BackgroundWork(std::function<void()> work) : _errand(std::make_shared<Errand>()) {
    _errand->work = std::move(work);
    // The job holds the errand, so that a helper that has begun keeps it until it is through.
    _job = std::make_shared<WorkerJob>([errand = _errand] {
        try {
            errand->work();
        } catch (...) {
            errand->exception = std::current_exception();
        }
        errand->isDone = true;
        errand->pending.reset();
    });
    Runtime::Service<Helpers>().pool.Add(_job, false);
}

BackgroundWork::~BackgroundWork() = default;

bool BackgroundWork::IsDone() const {
    return _errand->isDone;
}

void BackgroundWork::Rethrow() const {
    if (_errand->exception) {
        std::rethrow_exception(_errand->exception);
    }
}

Routine InBackground(std::function<void()> work) {
    const BackgroundWork background(std::move(work));
    // Never in the frame that began it, however soon a helper is through: the frame in which the
    // routine goes on is then the same in every run.
    do {
        co_await NextFrame{};
    } while (!background.IsDone());
    background.Rethrow();
}

}  // namespace snug
