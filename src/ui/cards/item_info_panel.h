#pragma once

#include "ui/cards/card_info_panel.h"

namespace snug {

struct Item;

// The popup about an item. For a chest it shows what buying it now would give.
class ItemInfoPanel final : public CardInfoPanel {
public:
    Ref<Object> chestPanel;
    std::vector<Ref<CardFrameUI>> chestContains;
    std::shared_ptr<PlayerItem> playerItem;

    // The item must be one that the table knows.
    void Load(std::shared_ptr<PlayerItem> item);
    void OnUse() override;
    // Sells all its pieces.
    void OnSell() override;

private:
    void LoadStats(const Item& row);
    // The house cannot do without its room, gate, name board or last first-aid box.
    bool IsIndispensable(const Item& row) const;
};

}  // namespace snug
