#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/links/house_link.h"
#include "game/player/item_save_data.h"
#include "house/house_area.h"
#include "platform/core/clock.h"
#include "platform/gfx/painter.h"

namespace snug {

class BaseFloorItem;
class CameraController;
class CharController;

// Where an item of the start kit is first tried, so that a new player's room looks arranged.
struct StartSpot {
    int itemId = 0;
    Vec2 position{0};
};

// The house: its geometry, its placed items and its loose objects (dirt, bowl fills, fruit, stars).
// It brings the pets and items in when the scene starts, and saves the loose objects as it goes.
// A friend's house shows the friend's pets and items, and neither reads nor saves anything.
class ItemManager final : public HouseLink {
public:
    static inline Ref<ItemManager> instance;
    static constexpr const char* kCameraPositionKey = "CameraPosition";

    // Each second: what a pet's needs lose, and what they gain while it sees to them.
    PetStat reduceStat;
    PetStat recoverStat;
    // In placing order.
    std::vector<Ref<BaseFloorItem>> baseFloorItems;
    // As last saved or loaded.
    std::vector<ItemSaveData> itemSaveDatas;

    Template peePrefab;
    Template shitPrefab;
    Template heartPrefab;
    Template coinPrefab;
    Template starPrefab;
    Template dirtyPrefab;
    Template pillEffectPrefab;
    Template bandageEffectPrefab;
    Template guidePrefab;
    Template petGiftPrefab;
    Template coinPaidPrefab;
    SpriteMaterial highlightMaterial = SpriteMaterial::Highlight;
    SpriteMaterial defaultMaterial = SpriteMaterial::Normal;

    Range roomBoundX{-50, 80};
    Range roomBoundY{-26, 0};
    Range roomWallBoundY{3, 30};
    Range gardenBoundX{-270, 150};
    Range gardenBoundY{-26, 0};
    Range cameraBoundX{-320, 200};
    Range cameraBoundY{-26, 40};

    std::vector<StartSpot> startSpots;

    DateTime startTime = Clock::Now();
    Ref<CameraController> activeCamera;
    // Seconds since the last save and since the last rubbish, and between two pieces of rubbish.
    float time = 0;
    float timeDirty = 0;
    float maxTimeDirty = 200;
    int fruitId = 0;

    void OnCreated() override;
    void OnStarted() override { Start(Restore()); }
    void OnFrame() override;
    void OnPause(bool isPaused) override;
    void OnQuit() override { SaveItemData(); }

    // The house is a friend's. Unlike the game's own flag, this holds until the scene is left.
    bool IsVisit() const { return _isVisit; }
    // Neither the loading bar nor the login panel stands between it and the player.
    bool IsInPlay() const;

    // --- Pets

    void LoadPetObjects();
    void LoadPetObject(std::shared_ptr<PlayerPet> pet) override;
    // Hides the pet until a gift box has opened in the middle of the view, which follows the box
    // until it opens. The box waits until the house is in play.
    Routine SpawnGift(std::shared_ptr<PlayerPet> pet);
    // The pet's live object, made if need be; none when its row or template is missing.
    Ref<CharController> SpawnPet(const std::shared_ptr<PlayerPet>& pet);

    // --- Placed items. Lookups give none when nothing matches.

    void LoadItems() override;
    void AddItem(const std::shared_ptr<PlayerItem>& playerItem);
    void RemoveItem(Ref<BaseFloorItem> item);
    void RemoveItem(int realId) override;
    Ref<BaseFloorItem> GetItem(int realId) const;
    Ref<BaseFloorItem> GetRandomItem(int itemId) const;
    Ref<BaseFloorItem> GetRandomItem(ItemType type) const;
    // One with a free seat, whose kind has `t` in its name.
    Ref<BaseFloorItem> FindFreeRandomItem(std::string_view t) const;
    int ItemCount(ItemType type) const;

    // --- Loose objects

    // Does nothing before they have been restored.
    void SaveItemData();
    // Has them saved in the next frame, after a change that the player has made or been paid for.
    void SaveSoon() { _isSaveDue = true; }
    void LoadItemData();
    void SpawnDirty();
    void SpawnPee(Vec3 pos, float value);
    void SpawnShit(Vec3 pos, float value);
    // Nothing in a friend's house.
    void SpawnStar(Vec3 pos, int value);
    int GetFruitId() { return ++fruitId; }

    // --- Effects. The coin texts only show an amount: the caller pays it.

    // The text moves with `item`, if one is given.
    void SpawnCoin(Vec3 pos, int value, Object* item = nullptr);
    void SpawnCoinPaid(Vec3 pos, int value);
    // None when no item of that kind is placed.
    Ref<Object> SpawnGuideArrow(ItemType itemType);
    Ref<Object> SpawnGuideArrow(Object& item, Vec3 pos);
    void SpawnPillEffect(Component& pet, float seconds);
    void SpawnBandageEffect(Component& pet, float seconds);

    // --- Geometry

    Vec3 GetRandomPoint(AreaType type) const;
    std::vector<Vec3> GetRandomPoints(AreaType type, int n) const;
    bool IsInBound(AreaType type, Vec2 pos) const;
    // A point near `pos`, well inside the ground band.
    Vec3 GetPatrolPoint(Vec3 pos) const;

    // --- Camera

    Ref<CameraController> GetActiveCamera() const { return activeCamera; }
    void SetCameraTarget(Object& t);
    void ResetCameraTarget();
    void MoveCamera(const PlayerItem& playerItem) override;

private:
    Routine Restore();
    Routine ShowOncePlaced(Ref<BaseFloorItem> item);
    void RestoreLooseObject(const ItemSaveData& record);
    // A star exactly there; only a new one is scattered.
    void PlaceStar(Vec3 pos, int value);
    bool ShowsOwnHouse() const;

    bool _isVisit = false;
    bool _isSaveDue = false;
    bool _isRestored = false;
};

}  // namespace snug
