/*
 * Keeps a bowl's amount and pictures it: Load sets the capacity, SetAmount bounds each change, and
 * OnFrame picks the sprite.
 */
#include "house/items/eat_item.h"

#include "game/shell/tarn_manager.h"
#include "game/tables/rows.h"
#include "house/item_manager.h"
#include "house/items/show_only.h"
#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(EatItem, BaseFloorItem, SNUG_FIELDS(maxfoodAmount, foodSprites));

void EatItem::Load(std::shared_ptr<PlayerItem> data) {
    BaseFloorItem::Load(std::move(data));
    if (const float capacity = Row()->value; capacity > 0) {
        maxfoodAmount = capacity;
    }
}

void EatItem::OnFrame() {
    BaseFloorItem::OnFrame();
    // The amount stays below the capacity, so the index stays within the list: 99 of 100 with 5
    // sprites gives 4.95, hence 4.
    foodId = static_cast<int>(foodAmount / maxfoodAmount * static_cast<float>(foodSprites.size()));
    if (foodId != lastId) {
        lastId = foodId;
        ShowOnly(foodSprites, foodId);
    }
}

void EatItem::OnClick() {
    Fill();
    // The tap arrives in Hold; left there, ContinueHold would go on timing it.
    state = EquipmentState::Idle;
}

void EatItem::Fill() {
    if (foodAmount < maxfoodAmount - 1) {
        TarnManager::instance->PlaySound3D("happy_collect_item_06", false, Position());
        SetAmount(maxfoodAmount);
        ItemManager::instance->SaveSoon();
    }
}

void EatItem::SetAmount(float amount) {
    foodAmount = Range{0, maxfoodAmount - 1}.Clamp(amount);
}

}  // namespace snug
