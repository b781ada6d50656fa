/*
 * Fills a list entry from an owned item's record, and opens the popup on that same record when
 * pressed. Load stores the record and then calls LoadInfo, which writes only the mark and the
 * number that the record itself holds.
 */
#include "ui/collection/inventory_ui.h"

#include "game/shell/asset_manager.h"
#include "game/tables/data_holder.h"
#include "platform/core/registry.h"
#include "ui/common/optional_parts.h"
#include "ui/ui_manager.h"

namespace snug {

SNUG_COMPONENT(InventoryUI, Component, SNUG_FIELDS(icon, number, itemName, newIcon, upgradeIcon),
               SNUG_MESSAGES(OnUse));

void InventoryUI::Load(std::shared_ptr<PlayerItem> data) {
    playerItem = std::move(data);
    const std::shared_ptr<Item> row = DataHolder::Item(playerItem->itemId);
    SetShown(upgradeIcon, false);
    // An item that the table lacks gets an empty name.
    SetText(itemName, row ? row->GetName(0) : "");
    SetDrawing(icon, AssetManager::GetItemIcon(playerItem->itemId));
    LoadInfo();
}

void InventoryUI::LoadInfo() {
    SetShown(newIcon, playerItem->state == ItemState::New);
    SetText(number, "x " + std::to_string(playerItem->number));
}

void InventoryUI::OnUse() {
    PlayTapSound();
    UIManager::instance->OnItemInfoPanel(playerItem);
}

}  // namespace snug
