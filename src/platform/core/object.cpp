/*
 * Keeps the tree of objects: their order among siblings, their active state, their place in the
 * world and the messages to their components. Each object stores its own local values, and world
 * values are worked out by walking up the parents. Callbacks may change the tree or add
 * components, so the code settles its flags before calling out, and loops over copies or by index.
 * Remove marks a whole subtree as gone and queues it with the stage, and other methods check for
 * that mark.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <utility>

#include "platform/core/registry.h"
#include "platform/core/stage.h"
#include "platform/core/text.h"

namespace snug {
namespace {

// Searches breadth first, so a shallower match wins over a deeper one; `top` itself is not
// considered. The queue grows during the loop, hence the index instead of an iterator.
Object* NearestBelow(const Object& top, std::string_view name) {
    std::vector<Object*> queue = top.Children();
    for (size_t i = 0; i < queue.size(); ++i) {
        const Object& object = *queue[i];
        if (object.name == name) {
            return queue[i];
        }
        queue.insert(queue.end(), object.Children().begin(), object.Children().end());
    }
    return nullptr;
}

std::vector<Object*> TreeOf(Object& top, Search search) {
    std::vector<Object*> tree;
    top.ForEach([&tree](Object& object) { tree.push_back(&object); }, search);
    return tree;
}

}  // namespace

Object& Object::Create(std::string name, Object* parent) {
    if (parent && parent->IsGone()) {
        throw std::logic_error("\"" + name + "\" cannot join an object that is gone");
    }
    Object& object = Stage::Get().NewObject();
    object.name = std::move(name);
    object._parent = parent;
    object._isActive = !parent || parent->_isActive;
    object.Siblings().push_back(&object);
    return object;
}

void Object::Remove() {
    if (IsGone()) {
        return;
    }
    // Only the top object leaves its parent's list; those below stay linked to one another.
    std::erase(Siblings(), this);
    ForEach([](Object& object) {
        object.MarkGone();
        object._isActive = false;
        for (const auto& component : object._components) {
            component->MarkGone();
            component->_isRunning = false;
        }
        Stage::Get().QueueRemoval(object);
    });
}

void Object::RemoveChildren() {
    // Iterates over a copy, since each Remove erases the child from _children.
    for (Object* child : std::vector(_children)) {
        child->Remove();
    }
}

void Object::KeepAcrossScenes() {
    SetParent(nullptr);
    // Must follow SetParent, which clears this flag when the parent changes.
    _outlivesScene = true;
}

void Object::SetActive(bool active) {
    if (active != _isActiveSelf) {
        _isActiveSelf = active;
        RefreshActive();
    }
}

// All flags are settled before the first callback, which may look at them or change the tree.
void Object::RefreshActive() {
    if (IsGone() || _isActive == (_isActiveSelf && (!_parent || _parent->_isActive))) {
        return;
    }
    std::vector<Component*> affected;
    ForEach([&affected](Object& object) {
        // Reads the parent's fresh flag, so a parent has to be visited before its children.
        object._isActive = object._isActiveSelf && (!object._parent || object._parent->_isActive);
        for (const auto& component : object._components) {
            affected.push_back(component.get());
        }
    });
    for (Component* component : affected) {
        component->RefreshRunning();
    }
}

std::vector<Object*>& Object::Siblings() {
    return _parent ? _parent->_children : Stage::Get().roots;
}

void Object::SetParent(Object* parent, Keep keep) {
    if (IsGone() || parent == _parent) {
        return;
    }
    // Refuses a cycle, including an object as its own parent, and any gone ancestor. With a null
    // parent the loop does not run, so parent->name is there to read.
    for (const Object* above = parent; above; above = above->_parent) {
        if (above == this || above->IsGone()) {
            throw std::logic_error("\"" + name + "\" cannot go below \"" + parent->name + "\"");
        }
    }
    // Both must be taken before _parent changes, as they are computed through it.
    const Affine world = WorldTransform();
    const Vec3 position = Position();
    // Siblings() follows _parent, so this erases from the old list and the push below adds to the
    // new one.
    std::erase(Siblings(), this);
    _parent = parent;
    NoteMoved();
    _outlivesScene = false;
    Siblings().push_back(this);
    if (keep == Keep::World) {
        const Affine local = parent ? parent->WorldTransform().Inverse() * world : world;
        // A negative determinant means a mirror, kept as a flip of the x axis: for x = (-1, 0) and
        // y = (0, 1) this gives mirrored, 0 degrees and scale (1, 1). A skew cannot be held in
        // these fields and is lost.
        _isMirrored = local.Determinant() < 0;
        _rotation = glm::degrees(std::atan2(local.x.y, _isMirrored ? -local.x.x : local.x.x));
        _scale = local.Scale();
        SetPosition(position);
    }
    RefreshActive();
}

void Object::SetSiblingIndex(size_t index) {
    if (IsGone()) {
        return;
    }
    std::vector<Object*>& siblings = Siblings();
    std::erase(siblings, this);
    // The index counts without this object: in A, B, C, moving A to 2 gives B, C, A. A larger
    // index means the end.
    siblings.insert(siblings.begin() + std::ptrdiff_t(std::min(index, siblings.size())), this);
}

Ref<Object> Object::Find(std::string_view path) const {
    Object* found = nullptr;
    // Each step may match at any depth below the last, and there is no going back: for "a/b", if
    // the nearest a has no b below it, another a is not tried.
    for (const std::string_view step : Split(path, '/')) {
        found = NearestBelow(found ? *found : *this, step);
        if (!found) {
            break;
        }
    }
    return found;
}

Vec3 Object::NestedPosition() const {
    Vec2 flat = Vec2(_position) + _anchorOffset;
    float depth = _position.z;
    for (const Object* above = _parent; above; above = above->_parent) {
        flat = above->LocalTransform().Apply(flat);
        // Depths simply add up, untouched by scale or rotation.
        depth += above->_position.z;
    }
    return {flat, depth};
}

void Object::SetPosition(Vec3 position) {
    SetPosition(Vec2(position));
    SetZ(position.z);
}

void Object::SetPosition(Vec2 position) {
    // The anchor offset comes off here because NestedPosition adds it to the local position.
    SetLocalPosition(_parent ? _parent->WorldTransform().Inverse().Apply(position) - _anchorOffset
                             : position);
}

void Object::SetZ(float z) {
    for (const Object* above = _parent; above; above = above->_parent) {
        z -= above->_position.z;
    }
    PlaceDepth(z);
}

// A mirror turns the sense of every rotation at and below it.
float Object::Rotation() const {
    float degrees = 0;
    for (const Object* object = this; object; object = object->_parent) {
        // With 30 degrees here and a mirrored parent at 10, the result is (30 + 10) * -1 = -40.
        degrees = (degrees + object->_rotation) * (object->_isMirrored ? -1.0f : 1.0f);
    }
    return degrees;
}

void Object::SetRotation(float degrees) {
    float sense = 1;
    for (const Object* object = this; object; object = object->_parent) {
        sense = object->_isMirrored ? -sense : sense;
    }
    // With its own rotation at 0, Rotation() gives what the ancestors alone contribute. In the
    // example above that is -10, so asking for -40 gives (-40 + 10) * -1 = 30.
    const float kept = std::exchange(_rotation, 0.0f);
    const float turned = (degrees - Rotation()) * sense;
    _rotation = kept;
    Place(_rotation, turned);
}

Affine Object::WorldTransform() const {
    return _parent ? _parent->WorldTransform() * LocalTransform() : LocalTransform();
}

Component& Object::Attach(std::unique_ptr<Component> component, unsigned callbacks,
                          std::uint8_t kind) {
    if (IsGone()) {
        throw std::logic_error("\"" + name + "\" is gone, and takes no more components");
    }
    component->_owner = this;
    component->_callbacks = callbacks;
    component->_kind = kind;
    // One bit for each kind, so `kind` must be less than the number of bits in an unsigned.
    _classKinds |= 1u << kind;
    Stage::Get().Register(*component);
    return *_components.emplace_back(std::move(component));
}

// Takes two passes, so that OnCreated has run for the whole batch before any component is
// refreshed. An earlier OnCreated may have removed a later component, hence the check.
void Object::Awaken(const std::vector<Component*>& components) {
    for (Component* component : components) {
        if (!component->IsGone()) {
            component->_isCreated = true;
            Stage::Guard(*component, [component] { component->OnCreated(); });
        }
    }
    for (Component* component : components) {
        component->RefreshRunning();
    }
}

bool Object::Notify(Callback callback, const std::function<void(Component&)>& call) {
    bool wasCalled = false;
    // By index, since a callback may add components.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (component.IsRunning() && component.Has(callback)) {
            Stage::Guard(component, [&] { call(component); });
            wasCalled = true;
        }
    }
    return wasCalled;
}

// Unlike Notify, this also reaches components that are not running. It stops as soon as a receiver
// removes the object.
bool Object::Send(std::string_view message, const MessageArgument& argument) {
    bool wasTaken = false;
    for (size_t i = 0; i < _components.size() && !IsGone(); ++i) {
        Component& component = *_components[i];
        const ComponentType* type = ComponentType::Of(typeid(component));
        if (const ComponentType::Receiver receive = type ? type->FindReceiver(message) : nullptr) {
            bool fitted = true;
            Stage::Guard(component, [&] { fitted = receive(component, argument); });
            wasTaken |= fitted;
        }
    }
    return wasTaken;
}

// Tries this object first and stops at the nearest one that takes the message.
bool Object::SendUpwards(std::string_view message, const MessageArgument& argument) {
    return Send(message, argument) || (_parent && _parent->SendUpwards(message, argument));
}

bool Object::Broadcast(std::string_view message, const MessageArgument& argument) {
    bool wasTaken = false;
    // The list is gathered beforehand, so receivers may change the tree; an object removed
    // meanwhile gets nothing, as Send checks for it.
    for (Object* object : TreeOf(*this, Search::Active)) {
        wasTaken |= object->Send(message, argument);
    }
    return wasTaken;
}

}  // namespace snug
