#pragma once

#include <concepts>
#include <memory>
#include <typeinfo>

namespace snug {

// What a `Ref` can point at: objects and components.
class Referable {
public:
    Referable() = default;
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    virtual ~Referable() { MarkGone(); }

    // True from the moment its removal was asked for. The memory lasts until the frame ends.
    bool IsGone() const { return _isGone; }

protected:
    void MarkGone() {
        _isGone = true;
        if (_target) {
            *_target = nullptr;
        }
    }

private:
    friend class RefBase;

    bool _isGone = false;
    // What every Ref to this looks through; made for the first of them.
    std::shared_ptr<Referable*> _target;
};

// The part of `Ref` that does not depend on the target's type.
class RefBase {
public:
    explicit operator bool() const { return Target() != nullptr; }

protected:
    RefBase() = default;
    explicit RefBase(Referable* target);

    Referable* Target() const { return _target ? *_target : nullptr; }
    Referable& Follow(const std::type_info& refType) const {
        Referable* target = Target();
        if (!target) {
            ThrowNone(refType);
        }
        return *target;
    }

private:
    [[noreturn]] static void ThrowNone(const std::type_info& refType);

    std::shared_ptr<Referable*> _target;
};

// The only way to keep hold of an object or component. It is weak: it equals none once its target
// is gone, and following it then throws. `T` may be incomplete where the Ref is only stored or
// tested. A Ref may be carried through another thread, but is looked at only on the main one.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : RefBase(other) {}

    // Null when there is none. Not for keeping past the frame.
    T* Get() const { return static_cast<T*>(Target()); }
    T& operator*() const { return static_cast<T&>(Follow(typeid(Ref))); }
    T* operator->() const { return &**this; }

    // Refs to things that are gone all equal each other, and none.
    bool operator==(const Ref& other) const { return Target() == other.Target(); }
};

}  // namespace snug
