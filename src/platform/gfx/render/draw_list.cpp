#include "platform/gfx/render/draw_list.h"

#include <tuple>

#include "platform/core/runtime.h"
#include "platform/gfx/overlay.h"
#include "platform/gfx/visual.h"

namespace snug {
namespace {

constexpr int kNoNode = -1;

}  // namespace

void DrawList::Add(Object& root, const Affine& toScreen) {
    if (IsListed(root)) {
        Walk(root, kNoNode, toScreen, root.LocalPosition().z);
    }
}

void DrawList::Walk(Object& object, int parent, const Affine& toScreen, float z) {
    const int node = static_cast<int>(_nodes.size());
    const std::size_t earlierEntries = _entries.size();
    _nodes.push_back({parent});
    // Most objects draw nothing, and reaching each of their components would cost a cache miss.
    const bool mayDraw = object.HoldsClassKind(AsKind(Drawn::Visual)) ||
                         object.HoldsClassKind(AsKind(Drawn::Overlay));
    if (mayDraw && !TakeComponents(object, node, toScreen, z)) {
        _entries.resize(earlierEntries);
        return;
    }
    for (Object* child : object.Children()) {
        if (IsListed(*child)) {
            Walk(*child, node, toScreen * child->LocalTransform(), z + child->LocalPosition().z);
        }
    }
}

bool DrawList::IsListed(const Object& object) const {
    return object.IsActive() ||
           (_search == Search::All && (object.IsActiveSelf() || object.IsRehearsedHidden()));
}

bool DrawList::TakeComponents(const Object& object, int node, const Affine& toScreen, float z) {
    for (const auto& component : object.Components()) {
        const std::uint8_t kind = component->ClassKind();
        if (kind == AsKind(Drawn::Visual)) {
            auto* visual = static_cast<Visual*>(component.get());
            MarkRigHolder(node, visual->rigDepth);
            if (!visual->IsGone() && (_search == Search::All || visual->IsEnabled())) {
                _entries.push_back({visual, toScreen, std::isnan(z) ? 0 : z, node});
            }
        } else if (kind == AsKind(Drawn::Overlay)) {
            auto* overlay = static_cast<Overlay*>(component.get());
            if (overlay->IsRunning()) {
                _overlays.push_back(overlay);
            }
            return false;
        }
    }
    return true;
}

void DrawList::MarkRigHolder(int piece, int rigDepth) {
    int holder = piece;
    for (int up = 0; up < rigDepth && _nodes[holder].parent != kNoNode; ++up) {
        holder = _nodes[holder].parent;
    }
    _nodes[holder].holdsRig |= rigDepth > 0;
}

void DrawList::AssignGroups() {
    int lastGroup = 0;
    bool followsRig = false;
    for (Node& node : _nodes) {
        const bool isRoot = node.parent == kNoNode;
        const bool isBelowRig = !isRoot && _nodes[node.parent].isInRig;
        node.isInRig = node.holdsRig || isBelowRig;
        if (isBelowRig && !node.holdsRig) {
            node.group = _nodes[node.parent].group;
        } else {
            node.group = node.holdsRig || isRoot || followsRig ? ++lastGroup : lastGroup;
        }
        followsRig = node.isInRig;
    }
}

void DrawList::Draw(Painter& painter) {
    // The keys are gathered first, each small and with its place in tree order last, for a sort
    // that keeps that order among equals: reaching the nodes and visuals in every comparison, or
    // moving whole entries about, would cost more than the sort itself.
    _sorted.clear();
    for (std::size_t index = 0; index < _entries.size(); ++index) {
        const Entry& entry = _entries[index];
        _sorted.push_back({-entry.z, 0, 0, static_cast<int>(index)});
    }
    if (!painter.IsRehearsal()) {
        AssignGroups();
        for (Key& key : _sorted) {
            const Entry& entry = _entries[static_cast<std::size_t>(key.index)];
            key.group = _nodes[static_cast<std::size_t>(entry.node)].group;
            key.order = entry.visual->order;
        }
        std::ranges::sort(_sorted, {}, [](const Key& key) {
            return std::tuple(key.depth, key.group, key.order, key.index);
        });
    }
    for (const Key& key : _sorted) {
        const Entry& entry = _entries[static_cast<std::size_t>(key.index)];
        Runtime::Guard("a visual's Draw", [&] { entry.visual->Draw(painter, entry.toScreen); });
    }
}

std::vector<Overlay*> DrawList::Overlays() const {
    std::vector<Overlay*> overlays = _overlays;
    std::ranges::stable_sort(overlays, {}, &Overlay::order);
    return overlays;
}

}  // namespace snug
