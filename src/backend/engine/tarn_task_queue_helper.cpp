#include "backend/engine/tarn_task_queue_helper.h"

#include "platform/core/runtime.h"

namespace snug {

TarnTaskQueueHelper& TarnTaskQueueHelper::GetInstance() {
    return Runtime::Service<TarnTaskQueueHelper>();
}

void TarnTaskQueueHelper::Enqueue(TarnTaskQueueItem item) {
    const std::scoped_lock held(_lock);
    _taskQueue.push_back(std::move(item));
}

std::optional<TarnTaskQueueItem> TarnTaskQueueHelper::Dequeue() {
    const std::scoped_lock held(_lock);
    if (_taskQueue.empty()) {
        return std::nullopt;
    }
    TarnTaskQueueItem item = std::move(_taskQueue.front());
    _taskQueue.pop_front();
    return item;
}

int TarnTaskQueueHelper::GetQueueSize() const {
    const std::scoped_lock held(_lock);
    return static_cast<int>(_taskQueue.size());
}

Routine TarnTaskQueueHelper::ProcessNextQueueTask() {
    const std::optional<TarnTaskQueueItem> item = Dequeue();
    co_await NextFrame{};
    if (item) {
        CallIfGiven(item->action);
    }
}

}  // namespace snug
