#pragma once

#include <functional>
#include <memory>

#include "platform/core/routine.h"

namespace snug {

class WorkerJob;

// Does `work` on a helper thread, off the frames, and goes on once it is done, in a frame after the
// one that began it; what it throws comes out of the `co_await`. Simulated time stands still while
// it runs, as for a load, so that one seed still gives one game. `work` must own what it reads and
// writes: the routine that waits for it may end first, and then its result is dropped. The helpers
// are the run's, and end with it.
Routine InBackground(std::function<void()> work);

// The same for an owner that is not a component, and asks in its frames whether the work is done.
// Dropping it drops the work's result, and the work itself if no helper has begun it. Main thread.
class BackgroundWork {
public:
    explicit BackgroundWork(std::function<void()> work);
    ~BackgroundWork();

    // True from the first frame that may see what the work wrote.
    bool IsDone() const;
    // Once it is done: throws what the work threw, if anything.
    void Rethrow() const;

private:
    struct Errand;

    std::shared_ptr<Errand> _errand;
    std::shared_ptr<WorkerJob> _job;
};

}  // namespace snug
