#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/json.h"

namespace snug {

// The frame's time. Game time follows the time scale; real time does not.
namespace Time {

constexpr float kFrame = 1.0f / 60;
constexpr float kFixedStep = 0.02f;

// This frame's length; during a fixed step, the step's.
float Delta();
float RealDelta();
// Seconds since the run began.
double Now();
double RealNow();
// How much of the next fixed step has passed already, from 0 to 1.
float StepShare();
uint64_t FrameCount();
float Scale();
void SetScale(float scale);

}  // namespace Time

// The moments of a frame at which the platform's services do their work, in order.
enum class Phase {
    Poll,         // results from the network and other threads
    Input,        // pointer and key events
    FixedStep,    // bodies and contacts, after `OnPhysicsStep`
    Move,         // agents and tweens, after `OnFrame`
    Clips,        // before `OnAfterFrame`
    Layout,       // after `OnAfterFrame`
    Pose,         // what only matters to a picture; run it before drawing outside a frame
    Draw,         // in frames that are drawn
    Removal,      // after `OnRemoved`, while the removed can still be looked at
    FrameEnd,     // the last thing in every frame
    SceneLoaded,  // not each frame: after a new scene's `OnCreated` calls
    Suspend,      // not each frame: after `OnPause(true)` and after `OnQuit`
};

struct RuntimeOptions {
    // Where everything that is saved goes.
    std::filesystem::path dataFolder;
    // Searched in order. Empty means `Resources::DefaultFolders()`.
    std::vector<std::filesystem::path> contentFolders;
    Json settings;
    // No window and no sound.
    bool headless = true;
    // Of the shared random numbers; without one, every run differs.
    std::optional<uint64_t> seed;
};

// One run of the program: it owns the scene and the services, and turns the frames. There is one at
// a time, which the static functions reach; a test makes another to restart the game. Main thread
// only, but where noted.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options);
    // Sends `OnQuit`, removes every object, then ends the services, newest first.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Runs one frame of that real length. A simulated clock moves on by as much.
    void Frame(float seconds = Time::kFrame, bool draw = false);
    // Polls, without letting game time pass, until no `PendingWork` is left.
    void Settle();
    void SetFocus(bool hasFocus);
    void SetPaused(bool isPaused);

    static bool Exists();
    // These do not change during a run, so any thread may read them.
    static const RuntimeOptions& Options();
    static const Json& Settings() { return Options().settings; }

    // The run's one `T`, made on first use.
    template <class T>
    static T& Service();
    // The same, but null when it has not been made, or has been ended.
    template <class T>
    static T* ServiceIfAny() {
        return _service<T>;
    }
    // Has `work` done at that phase for the rest of the run; for a service's constructor.
    static void Subscribe(Phase phase, std::function<void()> work);
    static void Run(Phase phase);
    // From any thread: has `work` done on the main one at the next poll.
    static void Post(std::function<void()> work);
    static bool HasPendingWork();

    // Asks whoever turns the frames to stop.
    static void RequestQuit();
    static bool IsQuitRequested();

    // Runs `call`. An exception ends it alone: it is logged with `where`, and counted.
    template <class Call>
    static void Guard(const char* where, Call&& call) {
        try {
            call();
        } catch (...) {
            ReportException(where);
        }
    }
    static void ReportException(std::string_view where);
    static int ExceptionCount();

    struct State;

private:
    static void AddService(std::function<void()> end);

    template <class T>
    static inline T* _service = nullptr;

    std::unique_ptr<State> _state;
};

// Held, on any thread, for as long as a request or a load is in flight. Simulated time stands still
// meanwhile, so that one seed and one script give one game.
class PendingWork {
public:
    PendingWork() { ++_count; }
    PendingWork(const PendingWork&) { ++_count; }
    PendingWork& operator=(const PendingWork&) = default;
    ~PendingWork() { --_count; }

private:
    friend class Runtime;

    static inline std::atomic<int> _count = 0;
};

template <class T>
T& Runtime::Service() {
    if (!_service<T>) {
        _service<T> = new T();
        AddService([] {
            delete _service<T>;
            _service<T> = nullptr;
        });
    }
    return *_service<T>;
}

}  // namespace snug
