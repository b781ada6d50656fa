/*
 * Holds the state of one run and turns its frames. The constructor publishes the state through
 * `current`, by which the static functions and the `Time` functions find it; the destructor
 * withdraws it last, so that quitting components and ending services can still use them. Frame
 * sets the clocks, then passes control between the stage's callbacks, the phases that services
 * subscribed to and the scheduler's waits, in a fixed order. Other threads hand in work through
 * Post, which waits in a locked list until Poll runs it on the main thread.
 */
#include "platform/core/runtime.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <random>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/scheduler.h"
#include "platform/core/stage.h"

namespace snug {

struct Runtime::State {
    RuntimeOptions options;
    Stage stage;
    Scheduler scheduler;
    // Deques, since work that is running may subscribe more.
    std::array<std::deque<std::function<void()>>, static_cast<size_t>(Phase::Suspend) + 1> work;
    // In the order in which the services were completed. A service made inside another's
    // constructor is entered first, and so outlives the one that uses it.
    std::vector<std::function<void()>> serviceEnds;

    // Guards `posted` alone; the rest of the state is not covered by it.
    std::mutex postLock;
    std::condition_variable postArrived;
    std::vector<std::function<void()>> posted;

    float delta = 0;
    float realDelta = 0;
    float scale = 1;
    double now = 0;
    double realNow = 0;
    // Game time that no fixed step has used up yet; less than one step once RunFixedSteps is
    // through.
    double unsteppedTime = 0;
    uint64_t frameCount = 0;
    int exceptionCount = 0;
    bool hasFocus = true;
    bool isPaused = false;
    std::atomic<bool> isQuitRequested = false;
};

namespace {

// After a long stall the game goes on from where it was, rather than leaping ahead.
constexpr float kLongestFrame = 0.25f;

Runtime::State* current = nullptr;

// Everything static goes through here, so that a call outside a run throws instead of reading
// through null.
Runtime::State& Current() {
    if (!current) {
        throw std::logic_error("there is no Runtime");
    }
    return *current;
}

// False when nothing had been posted.
bool Poll(Runtime::State& state) {
    Runtime::Run(Phase::Poll);
    std::vector<std::function<void()>> posted;
    {
        // The lock is held for the swap only. Posted work may then post more without a deadlock;
        // that waits for the next poll.
        const std::scoped_lock held(state.postLock);
        posted.swap(state.posted);
    }
    for (const auto& work : posted) {
        Runtime::Guard("posted work", work);
    }
    return !posted.empty();
}

void RunFixedSteps(Runtime::State& state) {
    // Time::Delta() must give the step's length inside the loop, so the frame's own is set aside
    // and put back afterwards. At 1/60 s a frame, the first leaves 0.0167 and takes no step; the
    // second reaches 0.0333, takes one and leaves 0.0133. A scale of 0 adds nothing, and no step
    // runs.
    const float frameDelta = std::exchange(state.delta, Time::kFixedStep);
    for (state.unsteppedTime += frameDelta; state.unsteppedTime >= Time::kFixedStep;
         state.unsteppedTime -= Time::kFixedStep) {
        state.stage.CallPhysicsStep();
        Runtime::Run(Phase::FixedStep);
        state.scheduler.Resume(WakeAt::PhysicsStep);
    }
    state.delta = frameDelta;
}

}  // namespace

namespace Time {

float Delta() {
    return Current().delta;
}

float RealDelta() {
    return Current().realDelta;
}

double Now() {
    return Current().now;
}

double RealNow() {
    return Current().realNow;
}

float StepShare() {
    // With 0.0133 left over this gives about 0.67. While a step runs, its own time has not been
    // taken off yet, and the clamp holds the result at 1.
    return Clamp01(static_cast<float>(Current().unsteppedTime) / kFixedStep);
}

uint64_t FrameCount() {
    return Current().frameCount;
}

float Scale() {
    return Current().scale;
}

void SetScale(float scale) {
    Current().scale = std::max(scale, 0.0f);
}

}  // namespace Time

// This getter and the scheduler's stand here because they need the whole of State, which the
// header only declares.
Stage& Stage::Get() {
    return Current().stage;
}

Scheduler& Scheduler::Get() {
    return Current().scheduler;
}

Runtime::Runtime(RuntimeOptions options) : _state(std::make_unique<State>()) {
    if (current) {
        throw std::logic_error("there is a Runtime already");
    }
    if (options.contentFolders.empty()) {
        options.contentFolders = Resources::DefaultFolders();
    }
    // The seed has to be read before the options are moved away.
    Random::Seed(options.seed ? *options.seed : std::random_device()());
    _state->options = std::move(options);
    current = _state.get();
}

Runtime::~Runtime() {
    // Components hear of the end while all objects and services still exist. Objects go before
    // services, since their OnRemoved calls and the Removal phase may use a service.
    _state->stage.CallAll([](Component& component) { component.OnQuit(); });
    Run(Phase::Suspend);
    _state->stage.RemoveEverything();
    _state->scheduler.DropEnded();
    while (!_state->serviceEnds.empty()) {
        // Taken off the list before it is called, so that an ending which makes another service
        // can add to the list; the loop ends that one too.
        const std::function<void()> end = std::move(_state->serviceEnds.back());
        _state->serviceEnds.pop_back();
        end();
    }
    current = nullptr;
}

void Runtime::Frame(float seconds, bool draw) {
    State& state = *_state;
    if (Clock::IsSimulated()) {
        Clock::Advance(seconds);
    }
    // Counted before anything runs: a routine that pauses in this frame notes this number, by
    // which the scheduler keeps it from going on before the next.
    ++state.frameCount;
    // A stall of 2 s counts as 0.25 s in both real and game time, which at scale 1 is twelve fixed
    // steps at the most. The simulated clock above still moves by the full length.
    state.realDelta = std::min(seconds, kLongestFrame);
    state.delta = state.realDelta * state.scale;
    state.realNow += state.realDelta;
    state.now += state.delta;

    Poll(state);
    Run(Phase::Input);
    RunFixedSteps(state);
    state.stage.StartNewComponents();
    state.stage.CallFrame();
    Run(Phase::Move);
    state.scheduler.Resume(WakeAt::NextFrame);
    // Again, so that nothing made in this frame is drawn before it has started.
    state.stage.StartNewComponents();
    Run(Phase::Clips);
    state.stage.CallAfterFrame();
    Run(Phase::Layout);
    if (draw) {
        Run(Phase::Pose);
        Run(Phase::Draw);
    }
    state.scheduler.Resume(WakeAt::EndOfFrame);
    // The scene changes only here, after the frame's callbacks and drawing, so none of them sees
    // half of each scene.
    state.stage.AdvanceLoad();
    state.stage.FinishRemovals();
    // Needed even after FinishRemovals, which returns early when no object was removed and would
    // leave finished routines in the list.
    state.scheduler.DropEnded();
    Run(Phase::FrameEnd);
}

void Runtime::Settle() {
    constexpr std::chrono::microseconds kPollInterval(200);
    // Asked before the poll: work posts its result before it stops being pending.
    for (bool wasPending = HasPendingWork(); Poll(*_state) || wasPending || HasPendingWork();
         wasPending = HasPendingWork()) {
        std::unique_lock held(_state->postLock);
        if (_state->posted.empty() && HasPendingWork()) {
            // The wait is short because the end of a PendingWork signals nothing; only Post does.
            _state->postArrived.wait_for(held, kPollInterval);
        }
    }
}

void Runtime::SetFocus(bool hasFocus) {
    if (std::exchange(_state->hasFocus, hasFocus) != hasFocus) {
        _state->stage.CallAll([hasFocus](Component& component) { component.OnFocus(hasFocus); });
    }
}

void Runtime::SetPaused(bool isPaused) {
    if (std::exchange(_state->isPaused, isPaused) == isPaused) {
        return;
    }
    _state->stage.CallAll([isPaused](Component& component) { component.OnPause(isPaused); });
    if (isPaused) {
        Run(Phase::Suspend);
    }
}

bool Runtime::Exists() {
    return current != nullptr;
}

const RuntimeOptions& Runtime::Options() {
    return Current().options;
}

void Runtime::Subscribe(Phase phase, std::function<void()> work) {
    Current().work[static_cast<size_t>(phase)].push_back(std::move(work));
}

void Runtime::Run(Phase phase) {
    const auto& work = Current().work[static_cast<size_t>(phase)];
    // The size is read anew each time, so work subscribed to this phase meanwhile still runs in
    // this pass.
    for (size_t i = 0; i < work.size(); ++i) {
        Guard("the runtime", work[i]);
    }
}

void Runtime::Post(std::function<void()> work) {
    State& state = Current();
    const std::scoped_lock held(state.postLock);
    state.posted.push_back(std::move(work));
    state.postArrived.notify_one();
}

bool Runtime::HasPendingWork() {
    return PendingWork::_count > 0;
}

void Runtime::RequestQuit() {
    Current().isQuitRequested = true;
}

bool Runtime::IsQuitRequested() {
    return Current().isQuitRequested;
}

void Runtime::ReportException(std::string_view where) {
    ++Current().exceptionCount;
    try {
        // Rethrows the exception being handled to learn its type, so this may be called only from
        // within a catch block; elsewhere the bare throw ends the program.
        throw;
    } catch (const std::exception& error) {
        Log::Error("Exception in {}: {}", where, error.what());
    } catch (...) {
        Log::Error("Exception in {}", where);
    }
}

int Runtime::ExceptionCount() {
    return Current().exceptionCount;
}

void Runtime::AddService(std::function<void()> end) {
    Current().serviceEnds.push_back(std::move(end));
}

}  // namespace snug
