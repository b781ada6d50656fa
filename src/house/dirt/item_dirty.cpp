/*
 * Holds the amount of a piece of dirt and turns it into size, soiled pets and, at zero, removal.
 * Brooms, robots and the toilet all wear it down through OnClean, while a press removes it at once
 * and pays the reward itself.
 */
#include "house/dirt/item_dirty.h"

#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "house/item_manager.h"
#include "house/tags.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"

namespace snug {
namespace {

// This much dirt doubles its size, and costs a pet one point of Bath.
constexpr float kHeavyDirt = 200;
constexpr float kSelfCleaningPerFrame = 0.2f;

}  // namespace

SNUG_COMPONENT(ItemDirty, Component, SNUG_FIELDS(itemType, dirty));

void ItemDirty::ShowAmount() {
    Owner().SetLocalScale(1 + dirty / kHeavyDirt);
}

void ItemDirty::OnFrame() {
    ShowAmount();
    if (isClearning) {
        OnClean(kSelfCleaningPerFrame);
    }
}

void ItemDirty::OnPointerDown() {
    TarnManager::instance->PlaySound3D("happy_collect_item_01", false, Position());
    RewardCleaning(Position());
    Owner().Remove();
}

void ItemDirty::OnContactBegin(Collider& other) {
    if (other.Tag() == kToiletTag) {
        isClearning = true;
    } else if (other.Tag() == kPetTag) {
        if (const Ref<LivePet> pet = other.Owner().GetInParents<LivePet>()) {
            // A pet that walks into 100 of dirt loses half a point of Bath, and the dirt stays as
            // it was.
            pet->stats.AddValue(StatValueType::Bath, -dirty / kHeavyDirt);
        }
    }
}

// Pays nothing: a caller that earns a reward must call RewardCleaning itself.
void ItemDirty::OnClean(float clean) {
    dirty -= clean;
    if (dirty <= 0) {
        Owner().Remove();
    }
}

void RewardCleaning(Vec3 position) {
    ItemManager::instance->SpawnStar(position, 1);
    GameManager::instance->LogAchivement(AchivementType::Clean);
}

}  // namespace snug
