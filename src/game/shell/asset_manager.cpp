/*
 * Finds the drawing or colour that stands for a piece of game data. Pets, items, achievements,
 * accessories, games and stats lead to a resource path, which is loaded if it exists; currencies
 * and rarities index the lists held by the component. A missing row, a missing drawing or an empty
 * list ends in a default value, so callers need not check an id first.
 */
#include "game/shell/asset_manager.h"

#include <fmt/core.h>

#include "game/tables/data_holder.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"

namespace snug {
namespace {

// How much more it takes for the next heap.
constexpr int kCoinsPerHeap = 1000;
constexpr int kDiamondsPerHeap = 100;

Drawing IconAt(const std::string& path) {
    return !path.empty() && Drawing::Exists(path) ? Drawing::Load(path) : Drawing();
}

// Serves the pet, item and achievement tables alike; a null row gives no drawing.
Drawing IconOf(const auto& row) {
    return row ? IconAt(ResourcePathOf(row->iconUrl)) : Drawing();
}

// An index past the end gives the last entry.
template <class T>
T Entry(const std::vector<T>& list, size_t index) {
    // The empty list is handled first, because its size minus one would wrap around to a huge
    // index.
    return list.empty() ? T() : list[std::min(index, list.size() - 1)];
}

// Below 2, negative numbers included, the currency's own icon at 0 is used. With 1000 per heap, 2
// to 998 give index 1, and 999 gives 1000 / 1000 + 1 = 2. The cast comes before the addition so
// that the largest int does not overflow.
size_t HeapFor(int number, int perHeap) {
    return number < 2 ? 0 : (static_cast<size_t>(number) + 1) / perHeap + 1;
}

}  // namespace

SNUG_COMPONENT(AssetManager, Component,
               SNUG_FIELDS(backGroundCards, progressFillCards, progressFrameCards,
                           levelBackGroundCards, rareColors, coinIcons, diamondIcons, expIcon));

void AssetManager::OnCreated() {
    if (BecomeInstance(instance, *this)) {
        Owner().KeepAcrossScenes();
    }
}

Drawing AssetManager::GetPetIcon(int cardId) {
    return IconOf(DataHolder::Pet(cardId));
}

Drawing AssetManager::GetItemIcon(int cardId) {
    return IconOf(DataHolder::Item(cardId));
}

Drawing AssetManager::GetAchivementIcon(int achivementId) {
    return IconOf(DataHolder::Achivement(achivementId));
}

Drawing AssetManager::GetAccessoryIcon(int accessoryId, int petId) {
    const std::shared_ptr<Pet> row = DataHolder::Pet(petId);
    if (!row) {
        return {};
    }
    // The name is kept up to its last underscore: for accessory 3, a prefab Cat_Big_2 leads to
    // Icons/Accessory/Cat_Big_Accessory_3, and one without an underscore to
    // Icons/Accessory/Accessory_3.
    const size_t cut = row->prefabName.rfind('_');
    const std::string family = cut == std::string::npos ? "" : row->prefabName.substr(0, cut + 1);
    return IconAt(fmt::format("Icons/Accessory/{}Accessory_{}", family, accessoryId));
}

Drawing AssetManager::GetGameIcon(int gameId) {
    return IconAt(fmt::format("Icons/Game/Game{}", gameId));
}

Drawing AssetManager::GetStatIcon(StatValueType statValueType) {
    // The member's name is the file name, so renaming a member loses its icon unless the drawing
    // is renamed too.
    return IconAt("Icons/Stats/" + EnumName(statValueType));
}

Drawing AssetManager::GetCardIcon(int cardId, CardFrameType cardFrameType, int number) const {
    // The number matters only for coins and diamonds, and `cardId` only for items and pets.
    switch (cardFrameType) {
        case CardFrameType::Coin:
            return Entry(coinIcons, HeapFor(number, kCoinsPerHeap));
        case CardFrameType::Diamond:
            return Entry(diamondIcons, HeapFor(number, kDiamondsPerHeap));
        case CardFrameType::Item:
            return GetItemIcon(cardId);
        case CardFrameType::Pet:
            return GetPetIcon(cardId);
        case CardFrameType::Xp:
            return expIcon;
    }
    // Reached only by a value outside the enumeration.
    return {};
}

Drawing AssetManager::GetPriceIcon(PriceType priceType) const {
    // Index 0 is also what `GetCardIcon` shows for a single coin or diamond.
    return Entry(priceType == PriceType::Coin ? coinIcons : diamondIcons, 0);
}

Color AssetManager::GetCardColor(RareType rareType) const {
    // If the list is shorter than the range of rarities, those past its end share the last colour;
    // the card drawings below follow the same rule.
    return Entry(rareColors, RarityIndex(rareType));
}

Drawing AssetManager::GetBackGroundCard(RareType rareType) const {
    return Entry(backGroundCards, RarityIndex(rareType));
}

Drawing AssetManager::GetProgressFillCard(RareType rareType) const {
    return Entry(progressFillCards, RarityIndex(rareType));
}

Drawing AssetManager::GetProgressFrameCard(RareType rareType) const {
    return Entry(progressFrameCards, RarityIndex(rareType));
}

Drawing AssetManager::GetLevelBackGroundCards(RareType rareType) const {
    return Entry(levelBackGroundCards, RarityIndex(rareType));
}

}  // namespace snug
