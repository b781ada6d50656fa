#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/gfx/input_event.h"

namespace snug {

// Those who want to hear of something, called in the order in which they were added. One that may
// outlive its component captures a Ref to it.
class Listeners {
public:
    void Add(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    void Clear() { _listeners.clear(); }
    bool IsEmpty() const { return _listeners.empty(); }
    void Invoke() const;

private:
    std::vector<std::function<void()>> _listeners;
};

// The base of the interface's parts that the player works. A press on its object's box, or on an
// image below it, comes to it. Points are in the canvas's space.
class Control : public Component {
public:
    // One that is not interactable still keeps a press from what is behind it.
    bool interactable = true;
    // What it calls when it is used, on the nearest object at or above its own that has such an
    // operation. Unset, that is the name of its object; empty, it calls nothing.
    std::optional<std::string> operation;

    virtual void OnPress(Vec2 /*point*/) {}
    // Each frame while it is held.
    virtual void OnHold(Vec2 /*point*/, bool /*isInside*/) {}
    // Ends every press. `isInside` is false too when a scroll view has taken the press over.
    virtual void OnRelease(bool /*isInside*/) {}
    // Whether it keeps a press that moves, rather than leaving it to a scroll view above it.
    virtual bool KeepsDrag() const { return false; }

protected:
    // False when nothing has the operation.
    bool CallOperation(const MessageArgument& argument = {});
};

}  // namespace snug
