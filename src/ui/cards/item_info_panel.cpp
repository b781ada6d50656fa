/*
 * Fills the popup from an owned item's record and its row in the item table, then acts on that
 * same record when a button is pressed. Load stores the record first, since the helpers after it
 * read `playerItem`. Using toggles the item in the house and closes the popup at once, while
 * selling goes through OfferSale's question.
 */
#include "ui/cards/item_info_panel.h"

#include "game/localisation/localized_text.h"
#include "game/manager/game_manager.h"
#include "game/tables/data_holder.h"
#include "platform/core/registry.h"
#include "platform/widgets/button.h"
#include "ui/common/optional_parts.h"
#include "ui/shop/chest.h"

namespace snug {

SNUG_COMPONENT(ItemInfoPanel, CardInfoPanel, SNUG_FIELDS(chestPanel, chestContains));

void ItemInfoPanel::Load(std::shared_ptr<PlayerItem> item) {
    playerItem = std::move(item);
    const std::shared_ptr<Item> row = DataHolder::Item(playerItem->itemId);
    cardFrameUI->Load(playerItem);
    ShowTexts(row->rareType, GameManager::GetItemTypeText(row->itemType),
              row->GetDescription(CurrentLanguage()));
    const int unitPrice = GameManager::GetPriceOf(*row);
    const int64_t pieces = playerItem->number;
    // The unit price is halved before it is multiplied, so an odd one rounds down per piece: 3
    // pieces at 5 cost 15 and sell for 3 * 2 = 6.
    ShowPrices(pieces * unitPrice, pieces * (unitPrice / 2));

    ShowButtons(playerItem->state, row->consume);
    // ShowButtons is told only the state and whether the item is consumed, so these exceptions
    // must come after it.
    if (IsExclusive(row->itemType)) {
        SetShown(equipButton, false);
    }
    if (IsIndispensable(*row)) {
        SetShown(sellButton, false);
    }
    LoadStats(*row);

    chestPanel->SetActive(row->itemType == ItemType::Chest);
    if (row->itemType == ItemType::Chest) {
        ShowCards(chestContains, NextChest(row->rareType));
    }
}

bool ItemInfoPanel::IsIndispensable(const Item& row) const {
    if (row.itemType == ItemType::MedicineBox) {
        return GameManager::instance->GetPlayerItemNumber(ItemType::MedicineBox) <= 1;
    }
    return IsExclusive(row.itemType) && playerItem->state == ItemState::Equiped;
}

void ItemInfoPanel::LoadStats(const Item& row) {
    ClearStats();
    for (const Stat& stat : row.addStat.stats) {
        if (stat.value > 0) {
            LoadStatItem(stat, true, true);
        }
    }
}

void ItemInfoPanel::OnUse() {
    PlayTapSound();
    ToggleInHouse(*playerItem);
    Close();
}

void ItemInfoPanel::OnSell() {
    // The number is read when the sale runs, not when the question is asked.
    OfferSale([item = playerItem] { GameManager::instance->SellItem(item->realId, item->number); });
}

}  // namespace snug
