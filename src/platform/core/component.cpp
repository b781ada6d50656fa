/*
 * Tracks whether a component runs, tells it when that changes, and hands its routines to the
 * scheduler under its name.
 */
#include "platform/core/component.h"

#include "platform/core/registry.h"
#include "platform/core/scheduler.h"
#include "platform/core/stage.h"

namespace snug {
namespace {

// Takes `action` by value, so that the routine's own frame keeps it through the wait.
Routine CallLater(float seconds, std::function<void()> action) {
    co_await Seconds(seconds);
    action();
}

}  // namespace

SNUG_COMPONENT(Graphic, Component, SNUG_FIELDS(color));

// The first ref makes a shared cell that later refs to the same target reuse. A target already
// gone gives none.
RefBase::RefBase(Referable* target) {
    if (!target || target->_isGone) {
        return;
    }
    if (!target->_target) {
        target->_target = std::make_shared<Referable*>(target);
    }
    _target = target->_target;
}

void RefBase::ThrowNone(const std::type_info& refType) {
    throw std::logic_error("followed a " + NameOfType(refType) + " that is none");
}

std::string Component::TypeName() const {
    const ComponentType* type = ComponentType::Of(typeid(*this));
    return type ? std::string(type->name) : NameOfType(typeid(*this));
}

void Component::SetEnabled(bool enabled) {
    _isEnabled = enabled;
    RefreshRunning();
}

void Component::RefreshRunning() {
    const bool isRunning = _isCreated && _isEnabled && _owner->IsActive();
    if (isRunning == _isRunning) {
        return;
    }
    // Recorded before the callback, so that a change made inside `OnShown` or `OnHidden` is
    // compared with the new state. The start is queued ahead of `OnShown`, and not for components
    // without callbacks.
    _isRunning = isRunning;
    if (isRunning && !_isStarted && _callbacks != 0) {
        Stage::Get().QueueStart(*this);
    }
    Stage::Guard(*this, [&] { isRunning ? OnShown() : OnHidden(); });
}

RoutineHandle Component::Start(Routine routine) {
    return Scheduler::Get().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    Scheduler::Get().StopAllOf(*this);
}

RoutineHandle Component::After(float seconds, std::function<void()> action) {
    return Start(CallLater(seconds, std::move(action)));
}

RoutineHandle Component::Invoke(std::string message, float seconds) {
    return After(seconds, [this, message = std::move(message)] { Owner().Send(message); });
}

}  // namespace snug
