/*
 * Lets a prop follow the pointer from press to release, and lets a part of the interface create
 * such a prop and pass it the press in progress. StartDrag records the offset and the starting
 * point, OnFrame moves the prop, and OnPointerUp either sends it back or leaves it where it is. A
 * prop that is still gliding back is `isBusy` and cannot be picked up.
 */
#include "house/props/item_drag.h"

#include "game/shell/tarn_manager.h"
#include "house/item_manager.h"
#include "house/motion.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/input/input.h"

namespace snug {

SNUG_COMPONENT(ItemDrag, Component,
               SNUG_FIELDS(isDragable, isReturn, isObstruct, isDragOffset, isCameraControl,
                           isIgnoreUI));
SNUG_COMPONENT(ItemUIDrag, Control, SNUG_FIELDS(itemPrefab));

void ItemDrag::OnCreated() {
    originalPosition = Position();
    originalRotation = Owner().Rotation();
}

void ItemDrag::StartDrag() {
    if (isBusy || !isDragable || (isIgnoreUI && Input::IsPointerOverInterface())) {
        return;
    }
    if (isDragOffset) {
        // Pressed at x 5 while its pivot is at x 3, the prop keeps an offset of 2, so a pointer at
        // x 9 puts it at x 7.
        _dragOffset = Input::WorldPosition() - Vec2(Position());
    }
    isDrag = true;
    lastPosition = Position();
    if (isCameraControl) {
        ItemManager::instance->SetCameraTarget(Owner());
    }
}

void ItemDrag::OnFrame() {
    if (isDrag && isDragable) {
        const float depth = isObstruct ? Position().z : kForegroundDepth;
        SetPosition(Vec3(Input::WorldPosition() - _dragOffset, depth));
    }
}

void ItemDrag::OnPointerUp() {
    _dragOffset = Vec2(0);
    // A release can also follow a press that StartDrag refused, hence the test of `isDrag`. A prop
    // that stopped being dragable while it was carried goes back even without `isReturn`.
    if (isDrag && (isReturn || !isDragable)) {
        Return();
    }
    if (isDrag && isReturn) {
        Start(ReturnRotation(originalRotation));
    }
    isDrag = false;
    if (isCameraControl) {
        ItemManager::instance->ResetCameraTarget();
    }
}

Routine ItemDrag::ReturnPosition(Vec3 pos) {
    TarnManager::instance->PlaySound("Drag");
    isBusy = true;
    co_await GlideTo(&Owner(), pos);
    isBusy = false;
}

// It leaves `isBusy` to the glide, which lasts longer and would fight a new carry.
Routine ItemDrag::ReturnRotation(float rot) {
    return TurnTo(&Owner(), rot);
}

void ItemUIDrag::OnHold(Vec2 /*point*/, bool /*isInside*/) {
    // A plain tap creates nothing, and `_isPulling` limits each hold to one prop.
    if (!_isPulling && Input::HasPointerDragged()) {
        _isPulling = true;
        item = itemPrefab.InstantiateAt({Input::WorldPosition(), 0})->Get<ItemDrag>();
        item->StartDrag();
    }
}

void ItemUIDrag::OnRelease(bool /*isInside*/) {
    // The flag is cleared even when `item` is null, so the next hold can pull again.
    if (std::exchange(_isPulling, false) && item) {
        item->EndDrag();
    }
}

}  // namespace snug
