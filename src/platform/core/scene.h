#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace snug {

// A scene on its way in.
struct SceneLoad {
    // Stops at 0.9 while activation is held back.
    float progress = 0;
    bool allowActivation = true;
    // The new scene is there, or the load failed or was overtaken by another.
    bool isDone = false;
};

// The objects that exist now, and the change from one scene to the next.
namespace Scene {

const std::string& Name();
// Replaces the scene by "Scenes/" + name at the end of the frame. One that cannot be read logs an
// error and leaves the present scene alone.
void Load(std::string name);
// The same over a few frames, under the caller's eye.
std::shared_ptr<SceneLoad> LoadAsync(std::string name);

const std::vector<Object*>& Roots();
size_t ObjectCount();
// Searches see active objects only; the scene's own come before those that outlive it.
Ref<Object> Find(std::string_view name);
Ref<Object> FindWithTag(std::string_view tag);
std::vector<Ref<Object>> FindAllWithTag(std::string_view tag);
// To every active object.
void Broadcast(std::string_view message, const MessageArgument& argument = {});

std::vector<Component*> ComponentsWhere(bool (*isOfKind)(Component&), Search search);

// Every component of a kind, oldest first within each class. It does not walk the tree.
template <class T>
std::vector<Ref<T>> FindAll(Search search = Search::Active) {
    const auto isOfKind = [](Component& one) { return dynamic_cast<T*>(&one) != nullptr; };
    std::vector<Ref<T>> all;
    for (Component* component : ComponentsWhere(isOfKind, search)) {
        all.emplace_back(static_cast<T*>(component));
    }
    return all;
}

template <class T>
Ref<T> Find(Search search = Search::Active) {
    const std::vector<Ref<T>> all = FindAll<T>(search);
    return all.empty() ? nullptr : all.front();
}

}  // namespace Scene

// For the `OnCreated` of a class with a static `instance`: the first keeps the place, and a later
// copy removes its object and gets false.
template <class T>
bool BecomeInstance(Ref<T>& instance, std::type_identity_t<T>& candidate) {
    if (instance) {
        candidate.Owner().Remove();
        return false;
    }
    instance = &candidate;
    return true;
}

}  // namespace snug
