// The placed items.

#include <unordered_set>

#include "game/manager/game_manager.h"
#include "game/tables/data_holder.h"
#include "house/item_manager.h"
#include "house/items/base_floor_item.h"
#include "house/pet/char_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace snug {
namespace {

using Items = std::vector<Ref<BaseFloorItem>>;

// Returns a list of its own, so a caller may change `items` while it goes through the matches.
// Empty references never reach `test`.
Items Matching(const Items& items, auto test) {
    Items matches;
    for (const Ref<BaseFloorItem>& item : items) {
        if (item && test(*item)) {
            matches.push_back(item);
        }
    }
    return matches;
}

Ref<BaseFloorItem> PickMatching(const Items& items, auto test) {
    const Items matches = Matching(items, test);
    return matches.empty() ? nullptr : Random::Pick(matches);
}

auto IsOfKind(ItemType type) {
    return [type](const BaseFloorItem& item) { return item.itemType == type; };
}

}  // namespace

// Brings the house in line with the equipped items and leaves alone what is already right. With 1,
// 2 and 3 placed and 2, 3 and 4 equipped, 1 is removed, 4 is added, and 2 and 3 keep their
// objects.
void ItemManager::LoadItems() {
    const GameManager::OwnedItems equipped = GameManager::instance->GetEquipedPLayerItems();
    std::unordered_set<int> missing;
    for (const auto& playerItem : equipped) {
        missing.insert(playerItem->realId);
    }
    // The test also ticks the item off, so it must run just once for each item. A second object
    // with the same `realId` finds nothing left to erase and is removed. An item refused for its
    // row stays in `missing`, and so is offered to `AddItem` below.
    const auto isUnwanted = [&missing](const BaseFloorItem& item) {
        const std::shared_ptr<Item> row = item.Row();
        return !row || row->consume || missing.erase(item.playerItem->realId) == 0;
    };
    for (const Ref<BaseFloorItem>& item : Matching(baseFloorItems, isUnwanted)) {
        RemoveItem(item);
    }
    for (const auto& playerItem : equipped) {
        // Erasing here too means that an id listed twice is added once.
        if (missing.erase(playerItem->realId) > 0) {
            AddItem(playerItem);
        }
    }
}

void ItemManager::AddItem(const std::shared_ptr<PlayerItem>& playerItem) {
    const std::shared_ptr<Item> row = DataHolder::Item(playerItem->itemId);
    if (!row || row->prefabName.empty() || !row->isAvailable) {
        return;
    }
    // A newer catalogue may name an item that this version cannot show.
    const std::string path = ItemData::GetPrefabPath() + ResourcePathOf(row->prefabName);
    if (!Template::Exists(path)) {
        Log::Error("There is no template \"{}\"", path);
        return;
    }
    // Made below the manager's own object, which is where `RemoveItem` stops climbing.
    const Ref<Object> object = Template::Load(path).Instantiate(&Owner());
    const Ref<BaseFloorItem> item = object->GetInChildren<BaseFloorItem>();
    if (!item) {
        object->Remove();
        return;
    }
    // Must come before the item joins the list, because the lookups read `playerItem` without a
    // check.
    item->Load(playerItem);
    baseFloorItems.push_back(item);
    if (item->animator && item->animator->HasState("Idle")) {
        item->animator->Play("Idle");
    }
}

// Takes its own reference: one into `baseFloorItems` would change while the erase below shifts the
// elements.
void ItemManager::RemoveItem(Ref<BaseFloorItem> item) {
    if (!item) {
        return;
    }
    // Pets let go first, while the item still exists.
    for (const auto& pet : GameManager::instance->GetPetObjects<CharController>()) {
        if (pet->equipment == item) {
            pet->OnEquipmentRemoved();
        }
    }
    std::erase(baseFloorItems, item);
    // The floor item may lie below the root of its template.
    Object* root = &item->Owner();
    // Climbs to the direct child of the manager, so that the whole template goes and not just the
    // part with the floor item.
    while (root->Parent() && root->Parent() != &Owner()) {
        root = root->Parent();
    }
    root->Remove();
}

void ItemManager::RemoveItem(int realId) {
    RemoveItem(GetItem(realId));
}

Ref<BaseFloorItem> ItemManager::GetItem(int realId) const {
    const auto found = std::ranges::find_if(baseFloorItems, [realId](const auto& item) {
        return item && item->playerItem->realId == realId;
    });
    return found == baseFloorItems.end() ? nullptr : *found;
}

// Goes by the catalogue id, which several placed items may share, whereas `GetItem` looks for one
// owned item.
Ref<BaseFloorItem> ItemManager::GetRandomItem(int itemId) const {
    return PickMatching(baseFloorItems, [itemId](const BaseFloorItem& item) {
        return item.playerItem->itemId == itemId;
    });
}

Ref<BaseFloorItem> ItemManager::GetRandomItem(ItemType type) const {
    return PickMatching(baseFloorItems, IsOfKind(type));
}

// Matches part of the kind's name, with case: "Box" finds MedicineBox. An empty `t` matches every
// kind.
Ref<BaseFloorItem> ItemManager::FindFreeRandomItem(std::string_view t) const {
    std::vector<ItemType> kinds;
    for (const EnumTable::Member& kind : EnumTableOf(ItemType{}).Members()) {
        if (kind.name.find(t) != std::string_view::npos) {
            kinds.push_back(static_cast<ItemType>(kind.value));
        }
    }
    return PickMatching(baseFloorItems, [&kinds](const BaseFloorItem& item) {
        return std::ranges::count(kinds, item.itemType) > 0 && !item.IsBusy() && !item.IsEmpty();
    });
}

int ItemManager::ItemCount(ItemType type) const {
    return static_cast<int>(Matching(baseFloorItems, IsOfKind(type)).size());
}

}  // namespace snug
