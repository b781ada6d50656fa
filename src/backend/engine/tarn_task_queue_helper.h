#pragma once

#include <deque>
#include <mutex>
#include <optional>

#include "backend/api/api_callbacks.h"
#include "platform/core/routine.h"

namespace snug {

// A callback that waits for the main thread, with its arguments bound.
struct TarnTaskQueueItem {
    ApiAction action;
};

// The one queue of deferred callbacks. Safe on any thread once the main one has made it.
class TarnTaskQueueHelper {
public:
    static TarnTaskQueueHelper& GetInstance();

    void Enqueue(TarnTaskQueueItem item);
    std::optional<TarnTaskQueueItem> Dequeue();
    int GetQueueSize() const;
    // Takes the oldest item at once, and runs it in the next frame.
    Routine ProcessNextQueueTask();

private:
    mutable std::mutex _lock;
    std::deque<TarnTaskQueueItem> _taskQueue;
};

}  // namespace snug
