/*
 * Builds the tabs' cards from pet and item records. Each tab's ReLoad picks the records that it
 * lists, hands them to Show, and then writes the count. Show matches cards to records and calls
 * Filter, which sorts the cards and puts each under the anchor for its state. `items` stays in the
 * order of the records; the sorted order exists only among the objects on screen.
 */
#include "ui/collection/collection_panel.h"

#include <fmt/core.h>

#include <set>

#include "game/manager/game_manager.h"
#include "game/tables/data_holder.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "ui/common/optional_parts.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

constexpr int kFoundText = 306;
// What the counters count towards. They limit nothing.
constexpr int kPetKinds = 100;
constexpr int kItemKinds = 200;
constexpr int kInventorySlots = 20;

GameManager::OwnedItems OwnedItemsWhere(bool (*isListed)(const Item&)) {
    // A copy of the list, so that the erasing leaves the player's own untouched.
    GameManager::OwnedItems listed = GameManager::instance->myPlayer.items;
    std::erase_if(listed, [=](const auto& item) {
        const std::shared_ptr<Item> row = DataHolder::Item(item->itemId);
        // An item that the table lacks is dropped before its row is read.
        return item->state == ItemState::OnShop || !row || !isListed(*row);
    });
    return listed;
}

int KindOf(const CardFrameUI& card) {
    const int id = card.cardFrameData.cardId;
    // The record that the card holds tells which table to look its id up in.
    if (const auto pet = card.playerPet ? DataHolder::Pet(id) : nullptr) {
        return static_cast<int>(pet->petType);
    }
    const std::shared_ptr<Item> item = DataHolder::Item(id);
    return item ? static_cast<int>(item->itemType) : 0;
}

}  // namespace

SNUG_COMPONENT(CollectionPanel, TabPanel,
               SNUG_FIELDS(haveAnchor, equipAnchor, cardPrefab, foundNumber, filterText, emptyHint),
               SNUG_MESSAGES(OnFilter, OffButton));
SNUG_COMPONENT(PetPanel, CollectionPanel);
SNUG_COMPONENT(ItemPanel, CollectionPanel);
SNUG_COMPONENT(InventoryPanel, CollectionPanel);

void CollectionPanel::ReloadAll() {
    for (const Ref<CollectionPanel>& panel : Scene::FindAll<CollectionPanel>()) {
        panel->ReLoad();
    }
}

template <class Record>
void CollectionPanel::Show(const std::vector<std::shared_ptr<Record>>& records,
                           std::shared_ptr<Record> CardFrameUI::*binding) {
    // Keyed by the record's pointer, so a card is kept while the same record is still listed. What
    // is left here after the loop has lost its place and is removed.
    std::map<std::shared_ptr<Record>, Ref<CardFrameUI>> earlier;
    for (const Ref<CardFrameUI>& card : std::exchange(items, {})) {
        earlier[(*card).*binding] = card;
    }
    for (const std::shared_ptr<Record>& record : records) {
        const auto kept = earlier.extract(record);
        items.push_back(kept ? kept.mapped() : cardPrefab.Instantiate<CardFrameUI>(&*haveAnchor));
        // Kept cards are loaded again too, as their record may have changed.
        items.back()->Load(record);
    }
    for (const auto& gone : earlier) {
        gone.second->Owner().Remove();
    }
    // Filter moves cards between the anchors, so whether a section is empty can be judged only
    // after it.
    Filter();
    for (const Ref<Object>& anchor : {haveAnchor, equipAnchor}) {
        if (anchor) {
            anchor->Parent()->SetActive(!anchor->Children().empty());
        }
    }
    SetShown(emptyHint, items.empty());
}

void CollectionPanel::ShowKindsFound(int outOf) {
    std::set<int> kinds;
    for (const Ref<CardFrameUI>& card : items) {
        // Cards with the ids 4, 4 and 7 make 2 kinds.
        kinds.insert(card->cardFrameData.cardId);
    }
    foundNumber->text =
        fmt::format("{} {}/{}", GameManager::Dialog(kFoundText), kinds.size(), outOf);
}

Object& CollectionPanel::AnchorFor(ItemState state) const {
    const bool isInHouse = state == ItemState::Equiped || state == ItemState::New;
    return isInHouse && equipAnchor ? *equipAnchor : *haveAnchor;
}

int CollectionPanel::OrderOf(const CardFrameUI& card) const {
    if (cardFilter == CardFilter::Type) {
        return KindOf(card);
    }
    const int rarity = static_cast<int>(RarityIndex(card.Rarity()));
    // Rarity puts the lowest index first; otherwise the sign is turned, so that 3 becomes -3 and
    // comes before 0.
    return cardFilter == CardFilter::Rarity ? rarity : -rarity;
}

void CollectionPanel::Filter() {
    filterText->text = GameManager::GetCardFilterTypeText(cardFilter);
    // A multimap keeps cards of equal order in the sequence in which they were inserted, that of
    // `items`.
    std::multimap<int, CardFrameUI*> ordered;
    for (const Ref<CardFrameUI>& card : items) {
        ordered.emplace(OrderOf(*card), card.Get());
    }
    for (const auto& [order, card] : ordered) {
        Object& anchor = AnchorFor(card->State());
        if (card->Owner().Parent() != &anchor) {
            card->Owner().SetParent(&anchor, Keep::Local);
        }
        // Each card goes to the end in its turn, even one that already had the right parent, which
        // leaves them sorted.
        card->Owner().SetSiblingIndex(anchor.Children().size());
    }
}

void CollectionPanel::OnFilter() {
    PlayTapSound();
    const std::vector<CardFilter>& filters = EnumValues<CardFilter>();
    // The remainder leads from the last order back to the first.
    cardFilter = filters[(static_cast<size_t>(cardFilter) + 1) % filters.size()];
    Filter();
}

void CollectionPanel::OffButton() {
    UIManager::instance->OffButonPanel();
}

void PetPanel::ReLoad() {
    GameManager::OwnedPets pets = GameManager::instance->GetPets();
    std::erase_if(pets, [](const auto& pet) { return pet->itemState == ItemState::OnShop; });
    Show(pets, &CardFrameUI::playerPet);
    ShowKindsFound(kPetKinds);
}

void ItemPanel::ReLoad() {
    const auto isPlaceable = [](const Item& row) {
        return !row.consume && GameManager::IsEquipmentType(row.itemType);
    };
    Show(OwnedItemsWhere(isPlaceable), &CardFrameUI::playerItem);
    ShowKindsFound(kItemKinds);
}

void InventoryPanel::ReLoad() {
    const auto isTreat = [](const Item& row) {
        return row.consume && row.itemType == ItemType::Service;
    };
    Show(OwnedItemsWhere(isTreat), &CardFrameUI::playerItem);
    // Counts entries rather than kinds, so two entries of the same treat are 2.
    foundNumber->text = fmt::format("{}/{}", items.size(), kInventorySlots);
}

}  // namespace snug
