#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace snug {

class Collider;
class Object;

// The callbacks that the runtime only makes to components that override them.
enum class Callback { Started, Frame, AfterFrame, PhysicsStep, Pointer, Contact, Stay };

// A behaviour on an object, which owns it. Include "platform/core/object.h" to use one, and list it
// with SNUG_COMPONENT ("platform/core/registry.h") to name it in templates.
//
// Overrides of the callbacks must be public. An exception ends that one call and is logged.
class Component : public Referable {
public:
    // Once the whole template is built, whether the object is active or not.
    virtual void OnCreated() {}
    // Each time it comes to be, or stops being, enabled on an active object. Not at removal.
    virtual void OnShown() {}
    virtual void OnHidden() {}
    // Once, before the first frame in which it is active.
    virtual void OnStarted() {}
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnPhysicsStep() {}
    // At the end of the frame in which it was removed, and at the end of the run. Refs to what was
    // removed with it are none by then.
    virtual void OnRemoved() {}

    // A press on one of the object's colliders, and the release of that press wherever it is.
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    // Overlaps in which a trigger takes part. At its end, `other` may be gone already.
    virtual void OnContactBegin(Collider& /*other*/) {}
    virtual void OnContactStay(Collider& /*other*/) {}
    virtual void OnContactEnd(Collider& /*other*/) {}
    // Two solid colliders touching.
    virtual void OnCollisionBegin(Collider& /*other*/) {}
    virtual void OnCollisionStay(Collider& /*other*/) {}
    virtual void OnCollisionEnd(Collider& /*other*/) {}

    // The application gains or loses the focus, is put away or brought back, or is about to end.
    virtual void OnFocus(bool /*hasFocus*/) {}
    virtual void OnPause(bool /*isPaused*/) {}
    virtual void OnQuit() {}

    Object& Owner() const { return *_owner; }
    std::string TypeName() const;

    // Short for the same on `Owner()`.
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    void SetPosition(Vec2 position);
    template <class T>
    Ref<T> Get() const;

    // A disabled component is neither drawn nor called back each frame.
    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and not gone.
    bool IsRunning() const { return _isRunning; }
    bool Has(Callback callback) const { return _callbacks >> static_cast<int>(callback) & 1; }
    // What a layer above makes of its class, for walks over thousands of components that would
    // otherwise cast each of them: a class declares its own `kClassKind`, and its subclasses
    // inherit it.
    std::uint8_t ClassKind() const { return _kind; }
    static constexpr std::uint8_t kClassKind = 0;

    RoutineHandle Start(Routine routine);
    void StopAllRoutines();
    // Calls `action` after some game time, unless this is gone by then.
    RoutineHandle After(float seconds, std::function<void()> action);
    // The same for one of the operations that its object takes as messages.
    RoutineHandle Invoke(std::string message, float seconds);

    // Which callbacks a component class overrides, as a set of bits.
    template <class T>
    static constexpr unsigned CallbacksOf();
    template <class T>
    static constexpr std::uint8_t ClassKindOf() {
        static_assert(T::kClassKind < 32, "an object keeps its components' kinds as bits");
        return T::kClassKind;
    }

private:
    friend class Object;
    friend class Stage;

    void RefreshRunning();

    Object* _owner = nullptr;
    unsigned _callbacks = 0;
    std::uint8_t _kind = kClassKind;
    bool _isEnabled = true;
    bool _isCreated = false;
    bool _isRunning = false;
    bool _isStarted = false;
};

// A component that is seen, in the world or in the interface.
class Graphic : public Component {
public:
    Color color;
    // Belongs to the clips, which fade and flash things without disturbing `color`.
    Color tint;

    Color ShownColor() const { return color * tint; }
};

template <class T>
constexpr unsigned Component::CallbacksOf() {
    const auto bit = []<class... M>(Callback callback, M...) {
        const bool inherited = (... && (std::is_same_v<M, void (Component::*)()> ||
                                        std::is_same_v<M, void (Component::*)(Collider&)>));
        return inherited ? 0u : 1u << static_cast<int>(callback);
    };
    return bit(Callback::Started, &T::OnStarted) | bit(Callback::Frame, &T::OnFrame) |
           bit(Callback::AfterFrame, &T::OnAfterFrame) |
           bit(Callback::PhysicsStep, &T::OnPhysicsStep) |
           bit(Callback::Pointer, &T::OnPointerDown, &T::OnPointerUp) |
           bit(Callback::Contact, &T::OnContactBegin, &T::OnContactEnd, &T::OnContactStay,
               &T::OnCollisionBegin, &T::OnCollisionEnd, &T::OnCollisionStay) |
           bit(Callback::Stay, &T::OnContactStay, &T::OnCollisionStay);
}

}  // namespace snug
