// The player's items.

#include "backend/api/api_utils.h"
#include "game/links/house_link.h"
#include "game/links/screens_link.h"
#include "game/manager/game_manager.h"
#include "game/player/levels.h"
#include "game/shell/tarn_manager.h"
#include "game/tables/data_holder.h"

namespace snug {
namespace {

constexpr int kItemsAtLevelZero = 12;
constexpr int kItemsPerLevel = 5;
constexpr int kTooManyItemsText = 300;

// The entries that the table knows and that pass `test(entry, row)`.
GameManager::OwnedItems ItemsWhere(const PlayerData& player, auto test) {
    GameManager::OwnedItems matches;
    for (const auto& item : player.items) {
        // A null entry, or one whose id has no row, is skipped here, so a test can use both of its
        // arguments without checking them.
        const std::shared_ptr<Item> row = item ? DataHolder::Item(item->itemId) : nullptr;
        if (row && test(*item, *row)) {
            // The result shares its entries with the player, so changing a state through it
            // changes the player's own item.
            matches.push_back(item);
        }
    }
    return matches;
}

// Callers that return bool rely on the conversion from int: any count above zero is true.
int CountItems(const PlayerData& player, auto test) {
    return static_cast<int>(ItemsWhere(player, test).size());
}

void SyncHouse() {
    if (HouseLink::current) {
        HouseLink::current->LoadItems();
    }
}

}  // namespace

int GameManager::AddItem(int id, int number) {
    // An id that the table does not know is replaced by a random one, so the caller may get a
    // different item from the one asked for. If that draw finds no row either, nothing is added
    // and the result is -1.
    id = DataHolder::Item(id) ? id : GetRandomItemID();
    const std::shared_ptr<Item> row = DataHolder::Item(id);
    if (!row) {
        return -1;
    }
    // Consumables stack in one entry per item id, so an existing stack is looked up first.
    // Anything else gets a fresh entry for every piece.
    auto item = row->consume ? FindShared(myPlayer.items, &PlayerItem::itemId, id) : nullptr;
    if (item) {
        item->state = ItemState::Have;
        // The sum is made in 64 bits so that it cannot overflow before Saturate brings it back to
        // int. A negative number shrinks the stack, but not below zero: 5 and -8 give 0.
        item->number = std::max(0, Saturate(int64_t{item->number} + number));
    } else {
        // Consumables and exclusive kinds start in the inventory, the latter because placing one
        // means putting away the current one, which EquipItem does. Other items are placed at
        // once, without a check against GetMaxEquipedItem.
        const bool isPutAway = row->consume || IsExclusive(row->itemType);
        // The number counts for consumables alone; a request for three chairs still adds one.
        item = std::make_shared<PlayerItem>(id, row->consume ? std::max(0, number) : 1,
                                            isPutAway ? ItemState::Have : ItemState::Equiped);
        item->realId = GetRealItemId();
        myPlayer.items.push_back(item);
        ApiUtils::Log("Add Item Not Exist {}", id);
    }
    if (!row->consume && HouseLink::current) {
        HouseLink::current->LoadItems();
        HouseLink::current->MoveCamera(*item);
    }
    SavePlayer();
    return item->realId;
}

void GameManager::RemoveItem(int realId, int number) {
    if (const std::shared_ptr<PlayerItem> item = GetPlayerItem(realId)) {
        // The count that was really taken is ignored, so the player is saved even when nothing
        // could be removed.
        TakePieces(item, number);
        SavePlayer();
    }
}

void GameManager::SellItem(int realId, int number) {
    const std::shared_ptr<PlayerItem> item = GetPlayerItem(realId);
    if (const auto row = item ? DataHolder::Item(item->itemId) : nullptr) {
        // TakePieces reports what was really taken, so selling 10 from a stack of 4 pays for 4.
        // Half the price is rounded down for one piece and then multiplied: 4 consumables at 100
        // bring 4 * 50 = 200. AddCoin also does the saving.
        AddCoin(Saturate(int64_t{TakePieces(item, number)} * (GetPriceOf(*row) / 2)));
    }
}

// Returns how many pieces were taken and leaves saving to the caller. The pointer must be the
// caller's own copy and not an element of myPlayer.items, because the erase shifts that list while
// still comparing with it.
int GameManager::TakePieces(const std::shared_ptr<PlayerItem>& item, int number) {
    const std::shared_ptr<Item> row = DataHolder::Item(item->itemId);
    if (row && row->consume) {
        // Limits the request to what is there: 5 from a stack of 3 takes 3, and a negative request
        // takes 0.
        const int taken = std::max(0, std::min(number, item->number));
        item->number -= taken;
        if (item->number <= 0) {
            std::erase(myPlayer.items, item);
        }
        return taken;
    }
    // An item that does not stack is one piece, whatever number above zero is asked for, and it
    // must be in a state that counts as owned.
    if (!row || number <= 0 || !IsOwned(item->state)) {
        return 0;
    }
    std::erase(myPlayer.items, item);
    // The house reads its items again only after the erase, so that it no longer finds this one.
    SyncHouse();
    return 1;
}

void GameManager::EquipItem(int realId) {
    const std::shared_ptr<PlayerItem> item = GetPlayerItem(realId);
    const std::shared_ptr<Item> row = item ? DataHolder::Item(item->itemId) : nullptr;
    if (!row) {
        return;
    }
    // For a consumable, equipping means using up one piece, so neither its state nor the placement
    // limit comes into play.
    if (row->consume) {
        UseConsumable(item, *row);
        return;
    }
    // A room, board or gate cannot be put away, so placing another is the only way to change it.
    if (IsExclusive(row->itemType)) {
        const auto isSameKind = [&](auto&, const Item& kind) {
            return kind.itemType == row->itemType;
        };
        // The item itself may be among these, so this has to run before its own state is set to
        // Equiped below.
        for (const auto& other : ItemsWhere(myPlayer, isSameKind)) {
            other->state = ItemState::Have;
        }
    } else if (GetPlayerItemNumber(ItemState::Equiped) >= GetMaxEquipedItem()) {
        // Exclusive kinds skip this check, since they replace a piece, yet a placed one still
        // counts towards the total. At level 0 the limit is 12, so a thirteenth piece is refused.
        TarnManager::instance->OnNotificationPopup(kTooManyItemsText);
        return;
    }
    item->state = ItemState::Equiped;
    SyncHouse();
    SavePlayer();
}

void GameManager::UseConsumable(const std::shared_ptr<PlayerItem>& item, const Item& row) {
    // The pets gain only if a piece was really taken. Using the last piece erases the entry, but
    // the row stays valid because EquipItem holds it.
    if (TakePieces(item, 1) > 0) {
        for (const Ref<LivePet>& pet : GetPetObjects()) {
            // Every pet gets the full stat; it is not shared out among them.
            pet->stats.AddStat(row.addStat);
        }
    }
    if (ScreensLink::current) {
        ScreensLink::current->ReloadInventory();
    }
    SavePlayer();
}

void GameManager::UnEquipItem(int realId) {
    if (const std::shared_ptr<PlayerItem> item = GetPlayerItem(realId)) {
        item->state = ItemState::Have;
        if (HouseLink::current) {
            // Takes out this one piece, where the other changes reload the whole house.
            HouseLink::current->RemoveItem(realId);
        }
        SavePlayer();
    }
}

void GameManager::FixItemDuplicate(ItemType itemType) {
    const OwnedItems placed = ItemsWhere(myPlayer, [=](auto& item, auto& row) {
        return row.itemType == itemType && item.state == ItemState::Equiped;
    });
    // Keeps the piece placed last in list order: of A, B and C, only C stays. Writing index + 1
    // avoids size() - 1, which would wrap around on an empty list. Neither the house nor the save
    // is updated here.
    for (size_t index = 0; index + 1 < placed.size(); ++index) {
        placed[index]->state = ItemState::Have;
    }
}

std::shared_ptr<PlayerItem> GameManager::GetPlayerItem(int realId) const {
    return FindShared(myPlayer.items, &PlayerItem::realId, realId);
}

// In a friend's house this gives the friend's items, while the counting methods below keep to the
// player's own.
GameManager::OwnedItems GameManager::GetEquipedPLayerItems() const {
    return ItemsWhere(isGuest ? guest : myPlayer,
                      [](auto& item, auto&) { return item.state == ItemState::Equiped; });
}

int GameManager::GetPlayerItemNumber(ItemType type) const {
    return GetPlayerItemNumber(type, ItemState::Have) +
           GetPlayerItemNumber(type, ItemState::Equiped);
}

int GameManager::GetPlayerItemNumber(ItemType type, ItemState itemState) const {
    return CountItems(myPlayer, [=](auto& item, auto& row) {
        return row.itemType == type && item.state == itemState;
    });
}

int GameManager::GetPlayerItemNumber(ItemState itemState) const {
    return CountItems(myPlayer, [=](auto& item, auto&) { return item.state == itemState; });
}

int GameManager::GetPlayerItemNumber(int itemId) const {
    const OwnedItems owned = ItemsWhere(
        myPlayer, [=](auto& item, auto&) { return item.itemId == itemId && IsOwned(item.state); });
    // An owned entry has passed ItemsWhere, so its row exists and can be read without a check. A
    // stack of 7 counts as 7, and three separate chairs count as 3.
    const bool isStack = !owned.empty() && DataHolder::Item(itemId)->consume;
    return isStack ? owned.back()->number : static_cast<int>(owned.size());
}

bool GameManager::IsHaveItem(int itemId) const {
    return CountItems(myPlayer, [=](auto& item, auto&) {
        return item.itemId == itemId && item.state != ItemState::OnShop;
    });
}

bool GameManager::IsEquipItem(int itemId) const {
    return CountItems(myPlayer, [=](auto& item, auto&) {
        return item.itemId == itemId && item.state == ItemState::Equiped;
    });
}

// Level 3 allows 3 * 5 + 12 = 27 placed items.
int GameManager::GetMaxEquipedItem() const {
    return myPlayer.level * kItemsPerLevel + kItemsAtLevelZero;
}

}  // namespace snug
