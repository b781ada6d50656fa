// Kinds, prices and random draws.

#include "game/manager/game_manager.h"
#include "game/tables/data_holder.h"
#include "platform/core/random.h"

namespace snug {
namespace {

// By rarity.
constexpr int kPetPrices[] = {2000, 4000, 7000, 10000};
// RarityIndex gives the place in each of the three tables, so their entries must stay in the same
// rarity order.
constexpr int kItemPrices[] = {500, 1000, 1500, 2000};
constexpr int kServicePrices[] = {50, 100, 200, 500};

// Random::Pick needs something to choose from, so an empty list gives -1 instead, which callers
// receive as an id.
int DrawAny(const std::vector<int>& ids) {
    return ids.empty() ? -1 : Random::Pick(ids);
}

// The list comes by value, so dropping the last id leaves the caller's list alone. From 4, 7, 9 it
// draws 4 or 7; a lone id stays in the draw.
int DrawAnyButLast(std::vector<int> ids) {
    if (ids.size() > 1) {
        ids.pop_back();
    }
    return DrawAny(ids);
}

}  // namespace

bool GameManager::IsEquipmentType(ItemType itemType) {
    using enum ItemType;
    constexpr ItemType kKinds[] = {Food, Water,   Toy,   Clean, MedicineBox, Room,  Bed,   Toilet,
                                   Bath, Picture, Table, Clock, Fruit,       Decor, Board, Gate};
    return std::ranges::count(kKinds, itemType) > 0;
}

bool GameManager::IsEquipmentStatType(ItemType itemType) {
    return SameNamed<StatValueType>(itemType).has_value();
}

int GameManager::GetPricePet(RareType rareType) {
    return kPetPrices[RarityIndex(rareType)];
}

int GameManager::GetPriceItem(RareType rareType) {
    return kItemPrices[RarityIndex(rareType)];
}

int GameManager::GetPriceServiceItem(RareType rareType) {
    return kServicePrices[RarityIndex(rareType)];
}

// Consumables have a price table of their own: at rarity index 1 a consumable costs 100 and any
// other item 1000.
int GameManager::GetPriceOf(const Item& item) {
    return item.consume ? GetPriceServiceItem(item.rareType) : GetPriceItem(item.rareType);
}

int GameManager::GetRandomPet(RareType rareType) {
    return DrawAny(
        DataHolder::Pets()->AvailableIds([=](const Pet& row) { return row.rareType == rareType; }));
}

// Rarity, consumability and kind must all match. Kinds outside the equipment list are left out of
// the draw, except Service. Gives -1 when no available row fits.
int GameManager::GetRandomItem(RareType rareType, bool isConsume) {
    return DrawAny(DataHolder::Items()->AvailableIds([=](const Item& row) {
        return row.rareType == rareType && row.consume == isConsume &&
               (IsEquipmentType(row.itemType) || row.itemType == ItemType::Service);
    }));
}

int GameManager::GetRandomPetID() {
    return DrawAnyButLast(DataHolder::Pets()->AvailableIds());
}

int GameManager::GetRandomItemID() {
    return DrawAnyButLast(DataHolder::Items()->AvailableIds());
}

// Unlike the overload that takes a rarity, this draws over all available pets but the last and
// returns the table row, not an id.
std::shared_ptr<Pet> GameManager::GetRandomPet() {
    return DataHolder::Pet(GetRandomPetID());
}

std::shared_ptr<Item> GameManager::GetRandomItem() {
    return DataHolder::Item(GetRandomItemID());
}

}  // namespace snug
