#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace snug {

// Owns every object and makes their callbacks. Internal to the runtime: games use `Scene`.
class Stage {
public:
    // The present run's.
    static Stage& Get();

    std::vector<Object*> roots;
    std::string sceneName;

    Object& NewObject();
    void Register(Component& component);
    void QueueStart(Component& component) { _toStart.emplace_back(&component); }
    // Takes over an object that has just been marked as gone.
    void QueueRemoval(Object& object) { _removed.push_back(&object); }
    std::shared_ptr<SceneLoad> QueueLoad(std::string name, float progress);

    void StartNewComponents();
    void CallFrame();
    void CallAfterFrame();
    void CallPhysicsStep();
    void CallAll(const std::function<void(Component&)>& call);
    void FinishRemovals();
    void AdvanceLoad();
    void RemoveEverything();

    size_t ObjectCount() const { return _objects.size(); }
    std::vector<Component*> ComponentsWhere(bool (*isOfKind)(Component&), Search search) const;

    // Makes one callback; an exception is reported under the component's name.
    template <class Call>
    static void Guard(Component& component, Call&& call) {
        try {
            call();
        } catch (...) {
            ReportException(component);
        }
    }
    static void ReportException(const Component& component);

private:
    struct Kind {
        std::type_index type;
        std::vector<Component*> components;
    };

    enum class KindMatch : uint8_t { Unknown, No, Yes };

    // The callback is known as it is built, so that each call is a plain virtual one: a crowded
    // house makes thousands a frame.
    template <void (Component::*callback)()>
    static void CallEach(const std::vector<Component*>& list);
    void Activate(const std::string& name);

    std::vector<std::unique_ptr<Object>> _objects;
    // Kinds are only ever added, so they keep their places.
    std::vector<Kind> _kinds;
    // For each test that the searches make, what it says of each kind.
    mutable std::unordered_map<bool (*)(Component&), std::vector<KindMatch>> _kindMatches;
    std::vector<Component*> _onFrame;
    std::vector<Component*> _onAfterFrame;
    std::vector<Component*> _onPhysicsStep;
    std::vector<Ref<Component>> _toStart;
    std::vector<Object*> _removed;
    std::string _loadName;
    std::shared_ptr<SceneLoad> _load;
};

}  // namespace snug
