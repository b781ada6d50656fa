#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace snug {

class Component;
struct RoutineTask;

// A step-wise piece of work, written as a coroutine. It does nothing until a component starts it or
// another routine awaits it; it then runs at once up to its first wait. It ends with the component
// that started it, but goes on while that component is merely hidden.
//
// Take parameters by value. Never write a capturing lambda or an aggregate with a destructor inside
// a `co_await` expression, and never make a capturing lambda a coroutine: name them first.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineTask* task = nullptr;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(_frame, other._frame);
        return *this;
    }
    ~Routine() {
        if (_frame) {
            _frame.destroy();
        }
    }

    // Awaiting a routine runs it to its end; an exception in it comes out of the `co_await`.
    bool await_ready() const { return _frame.done(); }
    void await_suspend(Frame caller);
    void await_resume();

private:
    friend class Scheduler;

    explicit Routine(Frame frame) : _frame(frame) {}

    Frame _frame;
};

// A started routine. Dropping the handle lets the routine run on.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : _task(std::move(task)) {}

    bool IsRunning() const;
    // Ends it at the wait where it stands; a routine that stops itself runs on to its next wait.
    void Stop();

private:
    std::weak_ptr<RoutineTask> _task;
};

enum class WakeAt { NextFrame, EndOfFrame, PhysicsStep, GameTime, RealTime };

// What a routine can wait for. Use the five kinds below.
class Pause {
public:
    bool await_ready() const { return false; }
    void await_suspend(Routine::Frame frame) const;
    void await_resume() const {}

protected:
    explicit Pause(WakeAt wakeAt, float seconds = 0) : _wakeAt(wakeAt), _seconds(seconds) {}

private:
    WakeAt _wakeAt;
    float _seconds;
};

// Goes on after the next frame's `OnFrame` calls.
struct NextFrame : Pause {
    NextFrame() : Pause(WakeAt::NextFrame) {}
};

// Goes on after this frame is drawn, or after the next when it is past that already.
struct EndOfFrame : Pause {
    EndOfFrame() : Pause(WakeAt::EndOfFrame) {}
};

// Goes on after the next fixed step.
struct PhysicsStep : Pause {
    PhysicsStep() : Pause(WakeAt::PhysicsStep) {}
};

// Game time, which the time scale can stop.
struct Seconds : Pause {
    explicit Seconds(float seconds) : Pause(WakeAt::GameTime, seconds) {}
};

// Time that goes on whatever the time scale is.
struct RealSeconds : Pause {
    explicit RealSeconds(float seconds) : Pause(WakeAt::RealTime, seconds) {}
};

}  // namespace snug
