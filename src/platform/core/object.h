#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/core/component.h"

namespace snug {

// What a message may carry. A number converts to the receiver's kind of number; a message whose
// argument cannot fit is dropped, and a receiver that takes none ignores it.
using MessageArgument =
    std::variant<std::monostate, bool, int, float, std::string, Vec2, Ref<Object>>;

// Whether a search looks at inactive objects too.
enum class Search { Active, All };
// Which placement an object keeps when it changes parents.
enum class Keep { World, Local };

// A node of the scene: a name, a tag, a placement, components and children. The scene owns it.
//
// Placement is flat, but for z: depths simply add up from parent to child, and are never scaled or
// mirrored. Rotations are degrees anticlockwise.
class Object final : public Referable {
public:
    std::string name;
    std::string tag;

    // An empty object; a root of the scene when it has no parent.
    static Object& Create(std::string name, Object* parent = nullptr);
    // It and all below it count as gone at once; `OnRemoved` follows at the end of the frame.
    void Remove();
    void RemoveChildren();
    // Makes it a root that outlives its scene.
    void KeepAcrossScenes();
    bool OutlivesScene() const { return _outlivesScene; }

    bool IsActiveSelf() const { return _isActiveSelf; }
    // Active itself, as are all its ancestors, and not gone.
    bool IsActive() const { return _isActive; }
    void SetActive(bool active);
    // Whether rehearsals make its pixels, and those below it, while it is hidden itself: what can
    // be shown at any moment is rehearsed, and what nothing can show, or what is prepared for in
    // time before it shows, need not be.
    bool IsRehearsedHidden() const { return _isRehearsedHidden; }
    void SetRehearsedHidden(bool rehearsed) { _isRehearsedHidden = rehearsed; }

    // The tree.

    Object* Parent() const { return _parent; }
    // In order, without those that are gone. Copy it before a loop that may change the tree.
    const std::vector<Object*>& Children() const { return _children; }
    void SetParent(Object* parent, Keep keep = Keep::World);
    // Its place among its parent's children; an index past the end makes it the last.
    void SetSiblingIndex(size_t index);
    // The nearest descendant of that name, active or not. "Bar/Fill" looks for one below another.
    Ref<Object> Find(std::string_view path) const;
    // Calls `visit` on this and every descendant, parents first. It must not change the tree.
    template <class Visit>
    void ForEach(Visit&& visit, Search search = Search::All);

    // Placement. The forms that take a Vec2 keep the depth.

    Vec3 Position() const { return _parent ? NestedPosition() : _position; }
    void SetPosition(Vec3 position);
    void SetPosition(Vec2 position);
    void SetZ(float z);
    Vec3 LocalPosition() const { return _position; }
    void SetLocalPosition(Vec3 position) {
        SetLocalPosition(Vec2(position));
        PlaceDepth(position.z);
    }
    void SetLocalPosition(Vec2 position) {
        Vec2 flat(_position);
        Place(flat, position);
        _position = Vec3(flat, _position.z);
    }
    float Rotation() const;
    void SetRotation(float degrees);
    float LocalRotation() const { return _rotation; }
    void SetLocalRotation(float degrees) { Place(_rotation, degrees); }
    Vec2 LocalScale() const { return _scale; }
    void SetLocalScale(Vec2 scale) { Place(_scale, scale); }
    void SetLocalScale(float scale) { Place(_scale, Vec2(scale)); }
    // A half turn about the vertical axis.
    bool IsMirrored() const { return _isMirrored; }
    void SetMirrored(bool mirrored) { Place(_isMirrored, mirrored); }
    // Where the interface's layout puts the point that the local position counts from.
    Vec2 AnchorOffset() const { return _anchorOffset; }
    void SetAnchorOffset(Vec2 offset) { Place(_anchorOffset, offset); }

    Affine LocalTransform() const {
        Affine local = Affine::From(Vec2(_position) + _anchorOffset, _rotation, _scale);
        if (_isMirrored) {
            local.x.x = -local.x.x;
            local.y.x = -local.y.x;
        }
        return local;
    }
    Affine WorldTransform() const;
    // A count of the placement changes of all objects so far.
    static uint64_t PlacementChanges() { return _placementChanges; }
    // Whether it, or an object above it, has changed its placement or its parent since the count
    // stood at that. Only then can its world placement differ from what it was.
    bool HasMovedSince(uint64_t count) const { return HasChangedSince(count, &Object::_movedAt); }
    // The same, leaving out changes of depth alone, which `WorldTransform` has no part in. Pets
    // change their depths at every frame as they walk or are spread apart, and each such change
    // would have the colliders below them placed again for nothing.
    bool HasMovedFlatSince(uint64_t count) const {
        return HasChangedSince(count, &Object::_flatMovedAt);
    }

    // Components.

    // Adds a component and runs its `OnCreated`.
    template <std::derived_from<Component> T>
    T& Add();
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    template <class T>
    Ref<T> Get() const {
        return Peek<T>();
    }
    // Whether a component of that class kind (see Component::ClassKind) is here, which a walk over
    // many objects can ask without reaching the components themselves.
    bool HoldsClassKind(std::uint8_t kind) const { return _classKinds >> kind & 1; }
    // The same without making a Ref, for walks over many objects.
    template <class T>
    T* Peek() const;
    // These three look at the object itself first.
    template <class T>
    Ref<T> GetInParents() const;
    template <class T>
    Ref<T> GetInChildren(Search search = Search::All);
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Search search = Search::All);
    // Calls every running component that has `callback`. True when there was one.
    bool Notify(Callback callback, const std::function<void(Component&)>& call);

    // Messages reach the operations listed with SNUG_MESSAGES; one that is a routine is started.
    // Each returns whether anything took the message.

    bool Send(std::string_view message, const MessageArgument& argument = {});
    // To the nearest object, from this one up, that takes it.
    bool SendUpwards(std::string_view message, const MessageArgument& argument = {});
    // To this object and all its active descendants.
    bool Broadcast(std::string_view message, const MessageArgument& argument = {});

private:
    friend class Stage;
    friend class TemplateBuilder;

    Object() = default;

    Vec3 NestedPosition() const;
    std::vector<Object*>& Siblings();
    Component& Attach(std::unique_ptr<Component> component, unsigned callbacks, std::uint8_t kind);
    // Runs the `OnCreated` calls, and then the `OnShown` calls, of newly attached components.
    static void Awaken(const std::vector<Component*>& components);
    void RefreshActive();
    // Sets a field of its placement, which counts as a change unless its bits stay the same.
    template <class T>
    void Place(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) != 0) {
            field = value;
            NoteMoved();
        }
    }
    void NoteMoved() { _movedAt = _flatMovedAt = ++_placementChanges; }
    void PlaceDepth(float z) {
        if (std::memcmp(&_position.z, &z, sizeof z) != 0) {
            _position.z = z;
            _movedAt = ++_placementChanges;
        }
    }
    bool HasChangedSince(uint64_t count, uint64_t Object::*mark) const {
        for (const Object* object = this; object; object = object->_parent) {
            if (object->*mark > count) {
                return true;
            }
        }
        return false;
    }

    static inline uint64_t _placementChanges = 0;

    Vec3 _position{0};
    Vec2 _scale{1};
    Vec2 _anchorOffset{0};
    float _rotation = 0;
    bool _isMirrored = false;
    bool _isActiveSelf = true;
    bool _isActive = true;
    bool _outlivesScene = false;
    bool _isRehearsedHidden = true;
    uint64_t _movedAt = 0;
    uint64_t _flatMovedAt = 0;
    uint32_t _classKinds = 0;
    Object* _parent = nullptr;
    std::vector<Object*> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class Visit>
void Object::ForEach(Visit&& visit, Search search) {
    if (search == Search::Active && !_isActive) {
        return;
    }
    visit(*this);
    for (Object* child : _children) {
        child->ForEach(visit, search);
    }
}

template <std::derived_from<Component> T>
T& Object::Add() {
    Component& component =
        Attach(std::make_unique<T>(), Component::CallbacksOf<T>(), Component::ClassKindOf<T>());
    Awaken({&component});
    return static_cast<T&>(component);
}

namespace object_detail {

// Whether a component is a T. A cast that fails walks the bases of the component's class and
// compares their names, on which searches over many objects at every frame spent most of their
// time; the answer for a class never changes, so the last few are kept. They are kept once for all
// threads, not by each: a thread's own copy of every class's table would be zeroed on its stack as
// it starts, a hundred kilobytes for each of the driver's threads and ours alike. A slot holds the
// class's record with the answer in its lowest bit, which the record's alignment leaves clear, so
// that it is read and written whole without a lock; another class in it is only a miss.
template <class T>
bool IsA(const Component& component) {
    static_assert(alignof(std::type_info) > 1);
    // A prime, since the classes' records lie side by side at a steady stride.
    constexpr std::size_t kKept = 61;
    static std::array<std::atomic<std::uintptr_t>, kKept> known{};
    // Named first: GCC 12 takes the static class of a typeid written inside a reinterpret_cast.
    const std::type_info* const record = &typeid(component);
    const auto type = reinterpret_cast<std::uintptr_t>(record);
    std::atomic<std::uintptr_t>& slot = known[type / alignof(std::type_info) % kKept];
    const std::uintptr_t kept = slot.load(std::memory_order_relaxed);
    if ((kept & ~std::uintptr_t{1}) == type) {
        return (kept & 1) != 0;
    }
    const bool isA = dynamic_cast<const T*>(&component) != nullptr;
    slot.store(type | static_cast<std::uintptr_t>(isA), std::memory_order_relaxed);
    return isA;
}

template <class T>
T* As(Component* component) {
    if (!IsA<T>(*component)) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(component);
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace object_detail

template <class T>
T* Object::Peek() const {
    for (const auto& component : _components) {
        if (T* match = object_detail::As<T>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
Ref<T> Object::GetInParents() const {
    for (const Object* object = this; object; object = object->_parent) {
        if (T* match = object->Peek<T>()) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
Ref<T> Object::GetInChildren(Search search) {
    T* first = nullptr;
    ForEach([&first](Object& object) { first = first ? first : object.Peek<T>(); }, search);
    return first;
}

template <class T>
std::vector<Ref<T>> Object::GetAllInChildren(Search search) {
    std::vector<Ref<T>> all;
    const auto collect = [&all](Object& object) {
        for (const auto& component : object._components) {
            if (T* match = object_detail::As<T>(component.get())) {
                all.emplace_back(match);
            }
        }
    };
    ForEach(collect, search);
    return all;
}

inline Vec3 Component::Position() const {
    return _owner->Position();
}

inline void Component::SetPosition(Vec3 position) {
    _owner->SetPosition(position);
}

inline void Component::SetPosition(Vec2 position) {
    _owner->SetPosition(position);
}

template <class T>
Ref<T> Component::Get() const {
    return _owner->Get<T>();
}

}  // namespace snug
