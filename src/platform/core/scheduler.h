#pragma once

#include <memory>
#include <vector>

#include "platform/core/routine.h"

namespace snug {

// One started routine, with the routines that it is waiting on.
struct RoutineTask {
    Component& owner;
    Routine root;
    // Outermost first; the last one is what runs.
    std::vector<Routine::Frame> stack;
    bool isEnded = false;
    bool isWaiting = false;
    WakeAt wakeAt = WakeAt::NextFrame;
    double wakeTime = 0;
    uint64_t pausedInFrame = 0;
};

// Resumes the routines. Internal to the runtime: games use `Component::Start`.
class Scheduler {
public:
    // The present run's.
    static Scheduler& Get();

    RoutineHandle Start(Component& owner, Routine routine);
    void StopAllOf(const Component& owner);
    // `NextFrame` stands for the timed waits too.
    void Resume(WakeAt moment);
    // Frees what has ended or lost its owner. Never from within a routine.
    void DropEnded();

private:
    static void Run(RoutineTask& task);

    std::vector<std::shared_ptr<RoutineTask>> _tasks;
};

}  // namespace snug
