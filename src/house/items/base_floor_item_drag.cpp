// Holding, dragging and dropping.

#include "game/shell/tarn_manager.h"
#include "house/item_manager.h"
#include "house/items/base_floor_item.h"
#include "house/motion.h"
#include "platform/anim/animator.h"
#include "platform/core/runtime.h"
#include "platform/gfx/camera.h"
#include "platform/input/input.h"

namespace snug {
namespace {

// Seconds since the press.
constexpr float kArrowTime = 0.1f;
// A pull of 2 to 5 units lifts after this time, sooner than the 0.5 seconds that a still pointer
// needs.
constexpr float kNudgeTime = 0.3f;
constexpr float kTapTime = 0.4f;
constexpr float kHoldTime = 0.5f;
// How far the pointer goes, in units, before it no longer stands still, and before it pans.
constexpr float kStillTravel = 2;
constexpr float kPanTravel = 5;

constexpr const char* kArrowPrefab = "Prefabs/Effects/AllDirectionArrow";
constexpr Vec2 kArrowOffset{0, 5};
constexpr Color kLiftedColor{1, 1, 1, 0.5f};
constexpr Color kObstructedColor{1, 0, 0, 0.5f};

}  // namespace

void BaseFloorItem::OnPointerDown() {
    const bool isInUse = state == EquipmentState::Busy || IsActive() || PetCount() > 0;
    // A press refused here leaves an idle or busy item as it is, and OnPointerUp then ignores the
    // release.
    if (IsFixedItem() || isInUse || Input::IsPointerOverInterface()) {
        return;
    }
    clickPosition = Input::ScreenPosition();
    lastPosition = Position();
    dragTime = 0;
    state = EquipmentState::Hold;
}

// Measured on the screen, since the world moves along with a pointer that pans.
float BaseFloorItem::PointerTravel() const {
    // Dividing by the pixels per unit gives the travel in units: 100 pixels at 50 to the unit are
    // 2.
    return Distance(clickPosition, Input::ScreenPosition()) / Camera::Main()->PixelsPerUnit();
}

void BaseFloorItem::OnFrame() {
    if (state == EquipmentState::Hold) {
        ContinueHold();
    } else if (state == EquipmentState::Drag) {
        FollowPointer();
    } else if (_isLifted) {
        // A pet has started or stopped it in the player's hand.
        const EquipmentState wanted = state;
        // OffDrag saves the present position and sets Idle, so an obstructed item is put back
        // before it, and the state that was wanted is restored after it.
        SetPosition(IsObstructed() ? lastPosition : Position());
        OffDrag();
        state = wanted;
    } else {
        // A tap on an item that was not lifted need not pass through EndDrag, so its arrow is
        // cleared here.
        RemoveArrow();
    }
}

void BaseFloorItem::ContinueHold() {
    // On a visit the time stays at 0, so nothing is lifted, and a release near the press counts as
    // a tap however long it was held.
    if (ItemManager::instance && ItemManager::instance->IsVisit()) {
        return;
    }
    dragTime += Time::Delta();
    const float travel = PointerTravel();
    if (travel >= kPanTravel) {
        RemoveArrow();
    } else if (dragTime > kArrowTime && !_arrow) {
        ShowArrow();
    }

    // A travel of 3 at 0.35 seconds lifts the item. A travel of 6 does not, and after 0.5 seconds
    // that press is given up, so its release does nothing.
    const bool isNudged = dragTime > kNudgeTime && travel > kStillTravel && travel < kPanTravel;
    if (isNudged || (dragTime > kHoldTime && travel < kStillTravel)) {
        OnDrag();
    } else if (dragTime > kHoldTime) {
        OffDrag();
    }
}

void BaseFloorItem::OnDrag() {
    SetAnimating(false);
    state = EquipmentState::Drag;
    _isLifted = true;
    // Keeps the grabbed point under the pointer; without it the item's origin would jump there.
    dragOffset = Input::WorldPosition() - Vec2(Position());
    lastPosition = Position();
    if (ItemManager::instance) {
        ItemManager::instance->SetCameraTarget(Owner());
    }
}

void BaseFloorItem::FollowPointer() {
    const Vec2 wanted = Input::WorldPosition() - dragOffset;
    SetPosition(Vec2(boundX.Clamp(wanted.x), boundY.Clamp(wanted.y)));
    // The time runs on during the drag, so that OnPointerUp can tell a brief lift from a real one.
    dragTime += Time::Delta();
    const bool isOnAnother = obstructItem && !obstructItem->itemCollides.empty();
    SetColor(isOnAnother ? kObstructedColor : kLiftedColor);
}

bool BaseFloorItem::IsObstructed() const {
    return obstructItem && obstructItem->IsObstructed();
}

void BaseFloorItem::OnPointerUp() {
    if (state != EquipmentState::Hold && state != EquipmentState::Drag) {
        return;
    }
    if (dragTime < kTapTime && PointerTravel() < kStillTravel) {
        // A pull can lift the item after 0.3 seconds and come back within 2 units before 0.4. That
        // is still a tap, so the shift is undone before the click.
        if (_isLifted) {
            SetPosition(lastPosition);
            OffDrag();
        }
        OnClick();
    } else if (_isLifted && IsObstructed()) {
        TarnManager::instance->PlaySound("Drag");
        // The old place is saved before the glide starts, not the obstructed one. EndDrag also
        // sets Idle, so it must run before ReturnPosition sets Busy, which refuses presses on the
        // way.
        EndDrag(lastPosition);
        Start(ReturnPosition(lastPosition));
    } else {
        // A press that only panned the view ends in silence.
        if (_isLifted || _arrow) {
            TarnManager::instance->PlaySound("BubbleButton");
        }
        OffDrag();
    }
}

void BaseFloorItem::OffDrag() {
    EndDrag(Position());
}

// Ends a hold or a drag. The resting place is saved but the item is not moved there; that is left
// to the caller.
void BaseFloorItem::EndDrag(Vec3 restingPlace) {
    SetAnimating(true);
    state = EquipmentState::Idle;
    _isLifted = false;
    dragOffset = Vec2(0);
    dragTime = 0;
    if (ItemManager::instance) {
        ItemManager::instance->ResetCameraTarget();
    }
    SavePosition(restingPlace);
    RemoveArrow();
    ResetColor();
}

Routine BaseFloorItem::ReturnPosition(Vec3 pos) {
    state = EquipmentState::Busy;
    co_await GlideTo(&Owner(), pos);
    // The state may have been changed during the glide, and that change must stand.
    if (state == EquipmentState::Busy) {
        state = EquipmentState::Idle;
    }
}

void BaseFloorItem::ShowArrow() {
    const Vec3 place{Input::WorldPosition() + kArrowOffset, kForegroundDepth};
    _arrow = Template::Load(kArrowPrefab).InstantiateAt(place, &Owner());
    TarnManager::instance->PlaySound("BubbleButton");
    LoadSprite();
}

void BaseFloorItem::RemoveArrow() {
    if (_arrow) {
        _arrow->Remove();
    }
}

void BaseFloorItem::SetAnimating(bool isAnimating) {
    for (const Ref<Animator>& part : animParts) {
        if (part) {
            part->SetEnabled(isAnimating);
        }
    }
}

}  // namespace snug
