/*
 * Answers questions about the present scene and passes load requests on, keeping no state of its
 * own: all of it lies in the run's Stage, so a Runtime must exist.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/stage.h"

namespace snug::Scene {
namespace {

std::vector<Ref<Object>> ActiveWhere(std::string Object::*label, std::string_view wanted) {
    std::vector<Object*> roots = Roots();
    // Works on a copy, since the stage's own order must stay. Roots A, B, C, of which A outlives
    // the scene, are searched as B, C, A.
    std::ranges::stable_partition(roots, [](Object* root) { return !root->OutlivesScene(); });
    std::vector<Ref<Object>> found;
    const auto collect = [&](Object& object) {
        if (object.*label == wanted) {
            found.emplace_back(&object);
        }
    };
    for (Object* root : roots) {
        root->ForEach(collect, Search::Active);
    }
    return found;
}

Ref<Object> FirstOf(const std::vector<Ref<Object>>& objects) {
    return objects.empty() ? nullptr : objects.front();
}

}  // namespace

const std::string& Name() {
    return Stage::Get().sceneName;
}

void Load(std::string name) {
    // Progress 1 is past the ready mark, so the next AdvanceLoad activates it. From 0, as in
    // LoadAsync, one AdvanceLoad is spent on reaching 0.9.
    Stage::Get().QueueLoad(std::move(name), 1);
}

std::shared_ptr<SceneLoad> LoadAsync(std::string name) {
    return Stage::Get().QueueLoad(std::move(name), 0);
}

const std::vector<Object*>& Roots() {
    return Stage::Get().roots;
}

size_t ObjectCount() {
    return Stage::Get().ObjectCount();
}

Ref<Object> Find(std::string_view name) {
    return FirstOf(ActiveWhere(&Object::name, name));
}

Ref<Object> FindWithTag(std::string_view tag) {
    return FirstOf(FindAllWithTag(tag));
}

std::vector<Ref<Object>> FindAllWithTag(std::string_view tag) {
    return ActiveWhere(&Object::tag, tag);
}

void Broadcast(std::string_view message, const MessageArgument& argument) {
    // Over a copy, since a receiver may add or remove roots.
    for (Object* root : std::vector(Roots())) {
        root->Broadcast(message, argument);
    }
}

std::vector<Component*> ComponentsWhere(bool (*isOfKind)(Component&), Search search) {
    return Stage::Get().ComponentsWhere(isOfKind, search);
}

}  // namespace snug::Scene
