#pragma once

#include <vector>

#include "platform/core/template.h"
#include "ui/cards/card_frame_ui.h"
#include "ui/common/panel.h"

// The three tabs that list what the player owns, as cards.
namespace snug {

class CollectionPanel : public TabPanel {
public:
    // Where the cards of what is put away, and of what is in the house, go. The parent of each is a
    // section, which is hidden while it is empty. The inventory has only the first.
    Ref<Object> haveAnchor;
    Ref<Object> equipAnchor;
    Template cardPrefab;
    Ref<Text> foundNumber;
    Ref<Text> filterText;
    // Shown while there are no cards.
    Ref<Object> emptyHint;
    std::vector<Ref<CardFrameUI>> items;
    CardFilter cardFilter = CardFilter::Type;

    // Of the tabs that are on screen; a hidden one reloads when it is opened.
    static void ReloadAll();

    void Load() override { ReLoad(); }
    // Orders the cards; the button first steps on to the next order.
    void Filter();
    void OnFilter();
    // A press on the background.
    void OffButton();

protected:
    // Brings the cards in line with the records, keeping those that there are.
    template <class Record>
    void Show(const std::vector<std::shared_ptr<Record>>& records,
              std::shared_ptr<Record> CardFrameUI::*binding);
    // Counts the different pets or items among the cards.
    void ShowKindsFound(int outOf);

private:
    Object& AnchorFor(ItemState state) const;
    int OrderOf(const CardFrameUI& card) const;
};

// While visiting, the friend's pets.
class PetPanel final : public CollectionPanel {
public:
    void ReLoad() override;
};

// What can be placed in the house.
class ItemPanel final : public CollectionPanel {
public:
    void ReLoad() override;
};

// The treats.
class InventoryPanel final : public CollectionPanel {
public:
    void ReLoad() override;
};

}  // namespace snug
