/*
 * Runs coroutines as tasks, each with its own stack of frames. Start and Resume call Run, which
 * resumes the innermost frame until a Pause marks the task as waiting or the stack is empty.
 * Stopping a task or losing its owner only makes it count as over; DropEnded frees it later, when
 * no routine is running.
 */
#include "platform/core/scheduler.h"

#include "platform/core/runtime.h"
#include "platform/core/stage.h"

namespace snug {
namespace {

// Sixty frames of a rounded sixtieth must make a second.
constexpr double kTimeTolerance = 1e-5;

bool IsOver(const RoutineTask& task) {
    return task.isEnded || task.owner.IsGone();
}

bool IsDue(const RoutineTask& task, WakeAt moment) {
    if (task.wakeAt == WakeAt::EndOfFrame || task.wakeAt == WakeAt::PhysicsStep) {
        return task.wakeAt == moment;
    }
    // Timed waits and NextFrame share this path; NextFrame has a wake time of the moment it
    // paused, so only the frame number holds it back. With frames of 0.05 s, Seconds(0.12f) goes
    // on in the third frame after its own.
    if (moment != WakeAt::NextFrame || task.pausedInFrame == Time::FrameCount()) {
        return false;
    }
    const double now = task.wakeAt == WakeAt::GameTime ? Time::Now() : Time::RealNow();
    return now + kTimeTolerance >= task.wakeTime;
}

}  // namespace

// The callee goes on the task's own stack, not the machine's: `Scheduler::Run` resumes it.
void Routine::await_suspend(Frame caller) {
    // The callee takes over the caller's task, so that a Pause inside it finds the task to put to
    // sleep.
    _frame.promise().task = caller.promise().task;
    _frame.promise().task->stack.push_back(_frame);
}

void Routine::await_resume() {
    if (_frame.promise().exception) {
        std::rethrow_exception(_frame.promise().exception);
    }
}

void Pause::await_suspend(Routine::Frame frame) const {
    RoutineTask& task = *frame.promise().task;
    task.isWaiting = true;
    task.wakeAt = _wakeAt;
    task.wakeTime = (_wakeAt == WakeAt::GameTime ? Time::Now() : Time::RealNow()) + _seconds;
    task.pausedInFrame = Time::FrameCount();
}

bool RoutineHandle::IsRunning() const {
    const std::shared_ptr<RoutineTask> task = _task.lock();
    return task && !IsOver(*task);
}

void RoutineHandle::Stop() {
    if (const std::shared_ptr<RoutineTask> task = _task.lock()) {
        task->isEnded = true;
    }
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    if (owner.IsGone()) {
        return {};
    }
    // Fetched before the move, which leaves `routine` without its frame.
    const Routine::Frame frame = routine._frame;
    const auto task = std::make_shared<RoutineTask>(owner, std::move(routine));
    frame.promise().task = task.get();
    task->stack.push_back(frame);
    _tasks.push_back(task);
    Run(*task);
    return RoutineHandle(task);
}

void Scheduler::StopAllOf(const Component& owner) {
    for (const auto& task : _tasks) {
        // Only marked, since one of them may be the routine that is calling.
        task->isEnded |= &task->owner == &owner;
    }
}

void Scheduler::Resume(WakeAt moment) {
    // What starts during the pass has had its first step already.
    for (size_t i = 0, count = _tasks.size(); i < count; ++i) {
        RoutineTask& task = *_tasks[i];
        if (!IsOver(task) && IsDue(task, moment)) {
            Run(task);
        }
    }
}

void Scheduler::Run(RoutineTask& task) {
    task.isWaiting = false;
    while (!task.isWaiting && !task.stack.empty() && !IsOver(task)) {
        // A copy of the handle, since resuming may push a callee and move the stack's memory. If A
        // awaits B, the stack is A, B; when B is done it is popped, and A goes on in its
        // `co_await`, which rethrows what B threw.
        const Routine::Frame frame = task.stack.back();
        frame.resume();
        if (frame.done()) {
            task.stack.pop_back();
        }
    }
    if (task.stack.empty()) {
        task.isEnded = true;
        // Nobody awaits the root, so its exception is brought out here, under the owner's guard.
        Stage::Guard(task.owner, [&task] { task.root.await_resume(); });
    }
}

void Scheduler::DropEnded() {
    // Freed only after the list is in order, since the locals of a routine have destructors.
    std::vector<std::shared_ptr<RoutineTask>> ended;
    for (auto& task : _tasks) {
        if (IsOver(*task)) {
            ended.push_back(std::move(task));
        }
    }
    std::erase(_tasks, nullptr);
}

}  // namespace snug
