/*
 * Wears dirt away under whatever cleaner touches it. Contact callbacks remember the dirt in
 * dirtyItem, and OnFrame takes a stroke off it in proportion to the frame's length, until the
 * contact ends or the dirt is gone.
 */
#include "house/dirt/clean_item.h"

#include "game/shell/tarn_manager.h"
#include "game/tables/rows.h"
#include "house/dirt/item_dirty.h"
#include "house/house_area.h"
#include "house/interval.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"

namespace snug {
namespace {

// With several pieces of dirt under the head, the one reported last is the one cleaned.
void NoteTouch(Ref<ItemDirty>& touched, Collider& other) {
    if (const Ref<ItemDirty> dirt = other.Get<ItemDirty>()) {
        touched = dirt;
    }
}

// True when it was the touched dirt that has gone by.
bool NoteParting(Ref<ItemDirty>& touched, Collider& other) {
    const bool isParting = touched && &touched->Owner() == &other.Owner();
    if (isParting) {
        touched = nullptr;
    }
    return isParting;
}

}  // namespace

SNUG_COMPONENT(CleanItem, BaseFloorItem);
SNUG_COMPONENT(BaseFloorMovingItem, CleanItem, SNUG_FIELDS(initZ));
SNUG_COMPONENT(GardenCleanItem, Component, SNUG_FIELDS(clean));

void CleanItem::OnStarted() {
    BaseFloorItem::OnStarted();
    if (const std::shared_ptr<Item> row = Row()) {
        clean = row->value;
    }
}

void CleanItem::OnFrame() {
    BaseFloorItem::OnFrame();
    if (!dirtyItem) {
        return;
    }
    const float stroke = clean * Time::Delta();
    if (itemType == ItemType::Clean) {
        // Tested before OnClean below, which removes the dirt at zero. With 0.03 left and a stroke
        // of 0.04, this is the stroke that earns the star.
        if (dirtyItem->dirty <= stroke) {
            RewardCleaning(Position());
        }
        if (HasElapsed(time, maxTime)) {
            TarnManager::instance->PlaySound3D("Item_Broom", false, Position());
        }
    }
    dirtyItem->OnClean(stroke);
}

void CleanItem::OnContactStay(Collider& other) {
    NoteTouch(dirtyItem, other);
}

void CleanItem::OnContactEnd(Collider& other) {
    if (NoteParting(dirtyItem, other)) {
        // Leaves the timer at its limit, so that the next dirt is heard almost at once instead of
        // after a full interval.
        time = maxTime;
    }
}

void BaseFloorMovingItem::OnAfterFrame() {
    const float y = Position().y;
    // With initZ at -6 and scaleFactor at 0.05, a cleaner at y = -10 is drawn 1.2 times its
    // original size.
    Owner().SetLocalScale(originalScale * (1 + std::max(0.0f, initZ - y) * scaleFactor));
    Owner().SetZ(FloorDepth(y));
}

void GardenCleanItem::OnFrame() {
    if (dirtyItem) {
        dirtyItem->OnClean(clean * Time::Delta());
    }
}

void GardenCleanItem::OnContactStay(Collider& other) {
    NoteTouch(dirtyItem, other);
}

void GardenCleanItem::OnContactEnd(Collider& other) {
    NoteParting(dirtyItem, other);
}

}  // namespace snug
