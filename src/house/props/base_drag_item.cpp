/*
 * Runs a liftable object as a state machine: OnFrame() calls the handler of the current state, and
 * OnAfterFrame() then brings the ground line, height, size and shadow into step with where that
 * left it. A plain drag goes from Drag through Drop, Fall, Hit and Hited back to None, once
 * Break() has brought it home. Let go while highlighted, it becomes Active instead, which does
 * nothing unless a derived class overrides OnActive().
 */
#include "house/props/base_drag_item.h"

#include "game/shell/tarn_manager.h"
#include "house/item_manager.h"
#include "house/motion.h"
#include "platform/anim/animator.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/input/input.h"

namespace snug {
namespace {

// Where it can be carried.
constexpr Range kReachX{-49, 52};
constexpr float kLowest = -20;
constexpr float kHighestHighlighted = 20;
constexpr float kCarriedDepth = -1000;
constexpr float kHighlightedDepth = -50;

constexpr float kTapSeconds = 0.3f;
constexpr float kTapTravel = 1;
constexpr float kScaleEase = 3;
constexpr float kShadowBehind = 100;

}  // namespace

SNUG_COMPONENT(BaseDragItem, Component,
               SNUG_FIELDS(breakSound, isDragable, isHighlight, height, maxHeight, minHeight, depth,
                           scaleFactor, shadow));

void BaseDragItem::OnStarted() {
    anim = Get<Animator>();
    originalPosition = lastPosition = Position();
    originalRotation = Owner().Rotation();
    originalScale = Owner().LocalScale();
    originalHeight = height + minHeight;
    // The ground line lies below the object by its height above rest: with height 3 and minHeight
    // 1, it is 2 lower.
    scalePosition = Position() - Vec3(0, height - minHeight, 0);
    if (shadow) {
        originalShadowScale = shadow->LocalScale();
    }
}

void BaseDragItem::OnFrame() {
    switch (state) {
        case ItemDragState::Drag:
            return OnDrag();
        case ItemDragState::Drop:
            return OnDrop();
        case ItemDragState::Fall:
            return OnFall();
        case ItemDragState::Hit:
            return OnHit();
        case ItemDragState::Active:
            return OnActive();
        case ItemDragState::Highlight:
            return OnHighlight();
        // None is at rest and Hited is carried on by Break(), so neither needs a step here.
        default:
            return;
    }
}

void BaseDragItem::StartDrag() {
    if (Input::IsPointerOverInterface() || isBusy || state != ItemDragState::None) {
        return;
    }
    originalPosition = Position();
    state = ItemDragState::Drag;
    // Keeps the grabbed spot under the pointer, so the object does not jump to centre itself
    // there.
    dragOffset = Input::WorldPosition() - Vec2(Position());
    ItemManager::instance->SetCameraTarget(Owner());
}

void BaseDragItem::EndDrag() {
    if (state != ItemDragState::Drag && state != ItemDragState::Highlight) {
        return;
    }
    ItemManager::instance->ResetCameraTarget();
    if (touchTime < kTapSeconds && Distance(Position(), lastPosition) < kTapTravel) {
        OnClick();
    }
    touchTime = 0;
    dragOffset = Vec2(0);
    // OnClick() has already run, so a state that it sets is replaced here.
    state = state == ItemDragState::Drag ? ItemDragState::Drop : ItemDragState::Active;
}

void BaseDragItem::OnDrag() {
    // Such an object stays in Drag without moving, and its touchTime stays at 0, so even a long
    // press passes the time test for a tap.
    if (!isDragable) {
        return;
    }
    if (anim) {
        anim->Play("Drag");
    }
    FollowPointer(maxHeight, kCarriedDepth);
    state = isHighlight ? ItemDragState::Highlight : state;
    touchTime += Time::Delta();
}

void BaseDragItem::OnHighlight() {
    if (isDragable) {
        FollowPointer(kHighestHighlighted, kHighlightedDepth);
        state = isHighlight ? state : ItemDragState::Drag;
    }
}

void BaseDragItem::FollowPointer(float highest, float z) {
    const Vec2 wanted = Input::WorldPosition() - dragOffset;
    SetPosition(Vec3(kReachX.Clamp(wanted.x), Range{kLowest, highest}.Clamp(wanted.y), z));
}

void BaseDragItem::OnFall() {
    fallSpeed = FallFaster(fallSpeed);
    SetPosition(Position() - Vec3(0, fallSpeed * Time::Delta(), 0));
    if (Position().y < scalePosition.y) {
        state = ItemDragState::Hit;
    }
}

void BaseDragItem::OnHit() {
    // Changed before Break() starts, or the next frame would find Hit again and start a second
    // one.
    state = ItemDragState::Hited;
    Start(Break());
}

Routine BaseDragItem::Break() {
    if (!breakSound.empty()) {
        TarnManager::instance->PlaySound3D(breakSound, false, Position());
    }
    co_await DoAnim("Break");
    co_await ReturnPosition(originalPosition);
    // Only now can it be picked up again, since StartDrag() requires None.
    state = ItemDragState::None;
    if (anim) {
        anim->Play("Idle");
    }
}

Routine BaseDragItem::DoAnim(std::string a) {
    if (anim) {
        anim->Play(a);
    }
    co_await Seconds(anim ? anim->Length() : 0);
}

// Its ground line comes back with it, or the shadow would stay where it broke.
Routine BaseDragItem::ReturnPosition(Vec3 pos) {
    isBusy = true;
    co_await GlideTo(&Owner(), pos);
    scalePosition.y = Position().y - (height - minHeight);
    isBusy = false;
}

Routine BaseDragItem::ReturnRotation(float rot) {
    isBusy = true;
    co_await TurnTo(&Owner(), rot);
    isBusy = false;
}

void BaseDragItem::OnAfterFrame() {
    using enum ItemDragState;
    scalePosition.x = Position().x;
    if (state == Drop || state == Fall || state == Hit) {
        TrackFall();
    } else if (state == Drag || state == Highlight) {
        TrackCarry();
    } else if (isBusy) {
        // While it glides back, the ground line moves with it, so that its size and shadow fit
        // each step of the way.
        scalePosition.y = Position().y - (height - minHeight);
    }
    ShowDepth();
    lastPosition = Position();
}

void BaseDragItem::TrackFall() {
    const float ground = scalePosition.y;
    const bool isDown = Position().y <= ground;
    height = isDown ? minHeight : Position().y - ground + minHeight;
    // The z comes from the ground line, so from the moment of dropping it is sorted by where it
    // will land. Once down it is set to rest minHeight above that line.
    SetPosition(Vec3(Position().x, isDown ? ground + minHeight : Position().y, FloorDepth(ground)));
}

// Lifting raises it first and then moves it back; lowering brings it forward first.
void BaseDragItem::TrackCarry() {
    float& ground = scalePosition.y;
    const float y = Position().y;
    const float rise = y - lastPosition.y;
    height += rise;
    // Resting on its line and lowered further, it takes the line down with it.
    if (height <= minHeight && y <= ground + minHeight) {
        height = minHeight;
        ground = y - minHeight;
    } else if (rise >= 0 && height > maxHeight) {
        const float pushedTo = ground + height - maxHeight;
        // With maxHeight 10, depth -1, ground -5 and height 10, a rise of 6 to y 11 asks for a
        // ground of 1. That is cut to -1, and the object is set back by 2 to y 9, which is again
        // ground plus height.
        ground = std::min(pushedTo, depth);
        height = maxHeight;
        SetPosition(Vec2(Position().x, y - (pushedTo - ground)));
    } else if (rise < 0 && height > minHeight && ground > kLowest) {
        // The height lost above is given back and the ground sinks instead: lowered by 3 from
        // ground -5 and height 10, it has ground -8 and still height 10. Once the ground has
        // reached kLowest, the height shrinks.
        ground += rise;
        height -= rise;
    }
}

void BaseDragItem::ShowDepth() {
    const float nearness = 1 - scalePosition.y * scaleFactor;
    dragScale = originalScale * nearness;
    Owner().SetLocalScale(Lerp(dragScale, Owner().LocalScale(), kScaleEase * Time::Delta()));
    if (shadow) {
        // The shadow shrinks with distance and with height: halfway up it has 0.75 of its size,
        // and at maxHeight half. This needs a maxHeight other than 0.
        shadow->SetLocalScale(originalShadowScale * nearness * (1 - height / maxHeight / 2));
        shadow->SetPosition(scalePosition + Vec3(0, 0, kShadowBehind));
    }
}

}  // namespace snug
