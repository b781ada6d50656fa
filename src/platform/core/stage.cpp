/*
 * Owns the objects of a run and calls their components. New components wait in a list until
 * StartNewComponents enters them in the callback lists that the Call methods walk. Removal has two
 * stages: a removed object stays in memory until FinishRemovals has told its components, the
 * services and the scheduler, so plain pointers hold until then. Scene loads are queued, and
 * AdvanceLoad carries them out at the end of a frame.
 */
#include "platform/core/stage.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/core/scheduler.h"
#include "platform/core/template.h"
#include "platform/core/template_builder.h"

namespace snug {
namespace {

constexpr float kReadyProgress = 0.9f;

bool IsGone(const Component* component) {
    return component->IsGone();
}

}  // namespace

Object& Stage::NewObject() {
    return *_objects.emplace_back(new Object());
}

// Needs a fully constructed component, as typeid gives the class under construction before that.
// New kinds go at the end and none is taken out, because ComponentsWhere remembers its answers by
// index.
void Stage::Register(Component& component) {
    const std::type_index type = typeid(component);
    auto kind = std::ranges::find(_kinds, type, &Kind::type);
    if (kind == _kinds.end()) {
        kind = _kinds.insert(kind, {type, {}});
    }
    kind->components.push_back(&component);
}

void Stage::StartNewComponents() {
    // By index, since one that starts may create more.
    for (size_t i = 0; i < _toStart.size(); ++i) {
        Component* component = _toStart[i].Get();
        // One that is not running leaves the list with the others, and starts only if it is queued
        // again.
        if (!component || component->_isStarted || !component->_isRunning) {
            continue;
        }
        // Set before OnStarted, so that a second entry for the same component is skipped. If
        // OnStarted throws, the component still gets its frame calls.
        component->_isStarted = true;
        if (component->Has(Callback::Frame)) {
            _onFrame.push_back(component);
        }
        if (component->Has(Callback::AfterFrame)) {
            _onAfterFrame.push_back(component);
        }
        if (component->Has(Callback::PhysicsStep)) {
            _onPhysicsStep.push_back(component);
        }
        Guard(*component, [component] { component->OnStarted(); });
    }
    _toStart.clear();
}

// StartNewComponents and FinishRemovals change these lists, so no callback may run either of them.
// A component that stops running during the pass is left out from then on.
template <void (Component::*callback)()>
void Stage::CallEach(const std::vector<Component*>& list) {
    for (Component* component : list) {
        if (component->_isRunning) {
            Guard(*component, [=] { (component->*callback)(); });
        }
    }
}

void Stage::CallFrame() {
    CallEach<&Component::OnFrame>(_onFrame);
}

void Stage::CallAfterFrame() {
    CallEach<&Component::OnAfterFrame>(_onAfterFrame);
}

void Stage::CallPhysicsStep() {
    CallEach<&Component::OnPhysicsStep>(_onPhysicsStep);
}

void Stage::CallAll(const std::function<void(Component&)>& call) {
    for (Component* component : ComponentsWhere([](Component&) { return true; }, Search::All)) {
        // Asked again here, since an earlier call in this loop may have removed it.
        if (!component->IsGone()) {
            Guard(*component, [&] { call(*component); });
        }
    }
}

void Stage::FinishRemovals() {
    if (_removed.empty()) {
        return;
    }
    // Each of these steps runs code that may remove more.
    while (!_removed.empty()) {
        // Takes the batch out first; what OnRemoved removes lands in the emptied list and gets its
        // own round.
        for (Object* object : std::exchange(_removed, {})) {
            for (const auto& component : object->_components) {
                if (component->_isCreated) {
                    Guard(*component, [&] { component->OnRemoved(); });
                }
            }
        }
        Runtime::Run(Phase::Removal);
        // A task refers to its owner, so it must be freed before the owner is.
        Scheduler::Get().DropEnded();
    }
    for (auto* list : {&_onFrame, &_onAfterFrame, &_onPhysicsStep}) {
        std::erase_if(*list, IsGone);
    }
    for (Kind& kind : _kinds) {
        std::erase_if(kind.components, IsGone);
    }
    // Last, because the clean-ups above still ask the removed components whether they are gone.
    std::erase_if(_objects, [](const auto& object) { return object->IsGone(); });
}

std::shared_ptr<SceneLoad> Stage::QueueLoad(std::string name, float progress) {
    if (_load) {
        // An overtaken load is done without having reached progress 1, so whoever waits for it
        // does not wait forever.
        _load->isDone = true;
    }
    _loadName = std::move(name);
    _load = std::make_shared<SceneLoad>();
    _load->progress = progress;
    return _load;
}

void Stage::AdvanceLoad() {
    if (!_load) {
        return;
    }
    if (_load->progress < kReadyProgress) {
        _load->progress = kReadyProgress;
    } else if (_load->allowActivation) {
        // The slot is emptied and the name copied before activation, since the new scene's own
        // code may queue another load, which would otherwise be lost or change the name in use.
        const std::shared_ptr<SceneLoad> load = std::exchange(_load, nullptr);
        Runtime::Guard("loading a scene", [this, name = _loadName] { Activate(name); });
        load->progress = 1;
        load->isDone = true;
    }
}

// The new scene is built first, so that a fault in it leaves the old one standing. It wakes only
// when the old one is gone, since both may want the same singleton's place.
void Stage::Activate(const std::string& name) {
    // Noted before the builder runs, so that nothing it makes counts as old.
    const std::vector<Object*> oldRoots = roots;
    TemplateBuilder builder(Template::Load("Scenes/" + name), nullptr);
    for (Object* root : oldRoots) {
        if (!root->_outlivesScene) {
            root->Remove();
        }
    }
    FinishRemovals();
    sceneName = name;
    // The builder's root is only a holder: its children become the scene's roots before it is
    // removed, or they would go with it. The copy is needed because SetParent changes the list.
    for (Object* child : std::vector(builder.Root().Children())) {
        child->SetParent(nullptr, Keep::Local);
    }
    builder.Root().Remove();
    builder.Awaken();
    Runtime::Run(Phase::SceneLoaded);
}

void Stage::RemoveEverything() {
    // Repeated, since an OnRemoved may make new objects. One that did so every time would keep
    // this from ending.
    while (!roots.empty() || !_removed.empty()) {
        for (Object* root : std::vector(roots)) {
            root->Remove();
        }
        FinishRemovals();
    }
}

std::vector<Component*> Stage::ComponentsWhere(bool (*isOfKind)(Component&), Search search) const {
    // A kind is one class, so each test needs asking of it once; the scene's searches each frame
    // would otherwise test every class there is.
    std::vector<KindMatch>& matches = _kindMatches[isOfKind];
    matches.resize(_kinds.size(), KindMatch::Unknown);
    std::vector<Component*> found;
    for (size_t index = 0; index < _kinds.size(); ++index) {
        const Kind& kind = _kinds[index];
        // Without a component there is none to test, so the answer stays unknown until one exists.
        if (kind.components.empty()) {
            continue;
        }
        if (matches[index] == KindMatch::Unknown) {
            matches[index] = isOfKind(*kind.components.front()) ? KindMatch::Yes : KindMatch::No;
        }
        if (matches[index] == KindMatch::No) {
            continue;
        }
        for (Component* component : kind.components) {
            const bool isWanted = search == Search::All || component->Owner().IsActive();
            if (isWanted && !component->IsGone()) {
                found.push_back(component);
            }
        }
    }
    return found;
}

void Stage::ReportException(const Component& component) {
    Runtime::ReportException(
        fmt::format("{} of \"{}\"", component.TypeName(), component.Owner().name));
}

}  // namespace snug
