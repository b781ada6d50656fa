// Dirt, stars, bowl fills and fruit: making them, saving them and bringing them back.

#include "game/manager/game_manager.h"
#include "house/camera_controller.h"
#include "house/dirt/item_dirty.h"
#include "house/item_manager.h"
#include "house/items/eat_item.h"
#include "house/items/fruit_item.h"
#include "house/pickups/star_item.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/io/save_store.h"

namespace snug {
namespace {

// Just above the floor, and so under everything that stands on it.
constexpr float kRubbishDepth = 990;
constexpr float kStarScatter = 1;

// The user's id leads the key, so each account has its own records.
std::string RecordsKey() {
    return GameManager::instance->myPlayer.userId + "ItemSaveData";
}

// The template's root must carry an `ItemDirty`, as the result is used unchecked.
void SpawnDirt(const Template& prefab, Vec3 position, float amount) {
    prefab.InstantiateAt(position)->Get<ItemDirty>()->dirty = amount;
}

}  // namespace

bool ItemManager::ShowsOwnHouse() const {
    const Ref<GameManager>& game = GameManager::instance;
    // Before the restore the scene lacks its loose objects, and a save would replace the stored
    // records with next to nothing.
    if (!game || !_isRestored || _isVisit) {
        return false;
    }
    // Another account's record may have been loaded while this scene waits to be replaced.
    const Ref<BaseFloorItem> item = baseFloorItems.empty() ? nullptr : baseFloorItems.front();
    // Compares pointers, so the first placed item must be the very record that the current player
    // holds. A house without items has nothing to compare and passes.
    return !item || std::ranges::count(game->myPlayer.items, item->playerItem) > 0;
}

// Rebuilds the whole list from the scene: what is no longer there drops out of the records.
void ItemManager::SaveItemData() {
    // Cleared even if the save is then refused, so that the request does not stay pending.
    _isSaveDue = false;
    if (!ShowsOwnHouse()) {
        return;
    }
    itemSaveDatas.clear();
    // The one `value` means something else for each type: an amount of dirt or food, a fruit's
    // time, or a star's worth.
    const auto add = [this](ItemSaveDataType type, int id, float value, Vec3 position) {
        itemSaveDatas.push_back({.id = id, .value = value, .itemType = type, .position = position});
    };
    for (const Ref<ItemDirty>& dirt : Scene::FindAll<ItemDirty>()) {
        add(dirt->itemType, 0, dirt->dirty, dirt->Position());
    }
    for (const Ref<EatItem>& bowl : Scene::FindAll<EatItem>()) {
        // Found again by `realId`; the position is stored but not read on loading.
        add(ItemSaveDataType::Food, bowl->playerItem->realId, bowl->foodAmount, bowl->Position());
    }
    for (const Ref<FruitItem>& fruit : Scene::FindAll<FruitItem>()) {
        add(ItemSaveDataType::Fruit, fruit->id, fruit->time, Vec3(0));
    }
    for (const Ref<StarItem>& star : Scene::FindAll<StarItem>()) {
        // A float holds whole numbers exactly up to 16,777,216, so smaller star values survive the
        // trip there and back.
        add(ItemSaveDataType::Star, star->id, static_cast<float>(star->value), star->Position());
    }
    if (activeCamera) {
        SaveStore::Get().Save(kCameraPositionKey,
                              Vec3(activeCamera->View(), activeCamera->Position().z));
    }
    SaveStore::Get().Save(RecordsKey(), itemSaveDatas);
}

// The placed items must exist by now, because bowls and fruit only get their values back and are
// not made here.
void ItemManager::LoadItemData() {
    if (_isVisit) {
        return;
    }
    itemSaveDatas = SaveStore::Get().Load(RecordsKey(), std::vector<ItemSaveData>());
    const std::vector<Ref<FruitItem>> fruits = Scene::FindAll<FruitItem>();
    // Nothing in this loop may save at once, since `SaveItemData` clears the list being read.
    // Placing a star therefore only sets a flag.
    for (const ItemSaveData& record : itemSaveDatas) {
        if (record.itemType != ItemSaveDataType::Fruit) {
            RestoreLooseObject(record);
        } else if (const auto fruit = std::ranges::find(fruits, record.id, &FruitItem::id);
                   fruit != fruits.end()) {
            (*fruit)->Load(record.value);
        }
    }
}

void ItemManager::RestoreLooseObject(const ItemSaveData& record) {
    switch (record.itemType) {
        case ItemSaveDataType::Pee:
            SpawnPee(record.position, record.value);
            break;
        case ItemSaveDataType::Shit:
            SpawnShit(record.position, record.value);
            break;
        case ItemSaveDataType::Food:
            // The bowl may no longer be placed, or the id may belong to another kind of item; the
            // record is then skipped.
            if (auto* bowl = dynamic_cast<EatItem*>(GetItem(record.id).Get())) {
                bowl->SetAmount(record.value);
            }
            break;
        case ItemSaveDataType::Star:
            // Going through `SpawnStar` would shift the star by up to one unit at every load.
            PlaceStar(record.position, static_cast<int>(record.value));
            break;
        default:
            // Rubbish is swept up overnight.
            break;
    }
}

// The amount of dirt stays as the template has it, and no save is requested.
void ItemManager::SpawnDirty() {
    Vec3 position = GetRandomPoint(AreaType::All);
    position.x += static_cast<float>(Random::Int(-1, 1));
    position.y += static_cast<float>(Random::Int(-1, 1));
    position.z = kRubbishDepth;
    dirtyPrefab.InstantiateAt(position);
}

void ItemManager::SpawnPee(Vec3 pos, float value) {
    SpawnDirt(peePrefab, pos, value);
}

void ItemManager::SpawnShit(Vec3 pos, float value) {
    SpawnDirt(shitPrefab, pos, value);
}

void ItemManager::SpawnStar(Vec3 pos, int value) {
    if (_isVisit) {
        return;
    }
    pos.x += Random::Real(-kStarScatter, kStarScatter);
    pos.y += Random::Real(-kStarScatter, kStarScatter);
    PlaceStar(pos, value);
}

void ItemManager::PlaceStar(Vec3 pos, int value) {
    if (_isVisit) {
        return;
    }
    starPrefab.InstantiateAt(pos)->Get<StarItem>()->Load(value);
    // A flag rather than a save, so ten stars in one frame ask for a single save.
    SaveSoon();
}

}  // namespace snug
