#pragma once

#include <functional>

#include "platform/core/routine.h"

namespace snug {

// Does `work` on a helper thread, off the frames, and goes on once it is done; what it throws comes
// out of the `co_await`. Simulated time stands still while it runs, as for a load, so that one seed
// still gives one game. `work` must own what it reads and writes: the routine that waits for it may
// end first, and then its result is dropped. The helpers are the run's, and end with it.
Routine InBackground(std::function<void()> work);

}  // namespace snug
