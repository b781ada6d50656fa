// Start-up, the pets, the effects and the camera.

#include "house/item_manager.h"

#include "game/links/screens_link.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "game/shell/tprogress.h"
#include "game/tables/data_holder.h"
#include "house/camera_controller.h"
#include "house/interval.h"
#include "house/items/base_floor_item.h"
#include "house/pet/char_controller.h"
#include "house/pickups/coin_item.h"
#include "house/props/auto_destroy.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/screen.h"
#include "platform/io/save_store.h"

namespace snug {
namespace {

constexpr const char* kPlayTimeKey = "PlayTime";
constexpr int kMinRubbishSeconds = 100;
constexpr int kMaxRubbishSeconds = 500;
// The gift box's clip opens it at this moment.
constexpr float kGiftSeconds = 5.4f;
constexpr int kGiftFrontY = -15;
constexpr int kGiftBackY = -10;
constexpr Vec3 kGuideArrowOffset{0, 3, 0};

}  // namespace

BOOST_DESCRIBE_STRUCT(StartSpot, (), (itemId, position))

// Written by need, such as {"Food": -0.2}; a need that is left out is 0.
static void ReadField(const FieldSource& from, PetStat& table) {
    // Each key is wrapped as a JSON string, so that the ordinary reader of enum values can turn it
    // into a need.
    for (const auto& [name, value] : from.json.AsObject()) {
        StatValueType need{};
        ReadField(from.With(Json(name)), need);
        table.SetValue(need, value.AsFloat());
    }
}

SNUG_COMPONENT(ItemManager, Component,
               SNUG_FIELDS(reduceStat, recoverStat, peePrefab, shitPrefab, heartPrefab, coinPrefab,
                           starPrefab, dirtyPrefab, pillEffectPrefab, bandageEffectPrefab,
                           guidePrefab, petGiftPrefab, coinPaidPrefab, highlightMaterial,
                           defaultMaterial, roomBoundX, roomBoundY, roomWallBoundY, gardenBoundX,
                           gardenBoundY, cameraBoundX, cameraBoundY, startSpots, activeCamera),
               SNUG_FIELD_AS("levelupPrefab", levelUpEffect));

void ItemManager::OnCreated() {
    // An object that does not become the instance must leave the link, the start time and the
    // camera alone.
    if (!BecomeInstance(instance, *this)) {
        return;
    }
    HouseLink::current = this;
    startTime = SaveStore::Get().Load(kPlayTimeKey, startTime);
    // The bounds have to be in place before Restore calls SetView, which clamps by them.
    if (activeCamera) {
        activeCamera->boundX = cameraBoundX;
        activeCamera->boundY = cameraBoundY;
    }
}

// Brings the house back in a fixed order: the player's data, the view, the pets, the items and
// then their data. isLoad is set last, because OnFrame saves and drops rubbish, and gifts open,
// only once it is true.
Routine ItemManager::Restore() {
    const Ref<Tprogress> loadingBar = TarnManager::instance->loadingBar;
    loadingBar->Owner().SetActive(true);
    // Time only moves the bar along; the loop ends when the data has loaded, however long that
    // takes.
    for (float elapsed = 0; !GameManager::instance->isLoad;) {
        elapsed += Time::Delta();
        loadingBar->UpdateProgress(elapsed);
        co_await EndOfFrame{};
    }

    _isVisit = GameManager::instance->isGuest;
    if (activeCamera) {
        // Without a saved place, the view starts where the camera already stands.
        activeCamera->SetView(
            Vec2(SaveStore::Get().Load(kCameraPositionKey, activeCamera->Position())));
        activeCamera->ExecuteCamera();
    }
    LoadPetObjects();
    LoadItems();
    for (const Ref<BaseFloorItem>& item : baseFloorItems) {
        item->OffHighlight();
    }
    LoadItemData();
    _isRestored = true;

    // New items find their places, and the first view is made ready, behind the bar.
    do {
        co_await NextFrame{};
    } while (!Screen::Prepare());
    loadingBar->Owner().SetActive(false);
    isLoad = true;
}

void ItemManager::OnFrame() {
    // On a visit the timers stand still, so this neither saves nor adds rubbish to somebody else's
    // house.
    if (!isLoad || _isVisit) {
        return;
    }
    const int saveSeconds = GameManager::instance->GetDataConfiguration().maxTimeCheck;
    // HasElapsed stands first so that its timer counts in every frame that gets here, even one in
    // which a save is due anyway.
    if (HasElapsed(time, static_cast<float>(saveSeconds)) || _isSaveDue) {
        SaveItemData();
    }
    if (HasElapsed(timeDirty, maxTimeDirty)) {
        SpawnDirty();
        // The wait for the next rubbish is drawn anew each time, between 100 and 500 seconds.
        maxTimeDirty = static_cast<float>(Random::Int(kMinRubbishSeconds, kMaxRubbishSeconds));
    }
}

void ItemManager::OnPause(bool isPaused) {
    if (isPaused) {
        SaveItemData();
    }
}

bool ItemManager::IsInPlay() const {
    // Without a ScreensLink there is no login panel to wait for, so a loaded house is enough.
    return isLoad && !(ScreensLink::current && ScreensLink::current->IsLoginPanelOpen());
}

void ItemManager::LoadPetObjects() {
    for (const auto& pet : GameManager::instance->GetPets()) {
        // Pets in any other state get no object in the house.
        if (pet->itemState == ItemState::Equiped || pet->itemState == ItemState::New) {
            LoadPetObject(pet);
        }
    }
}

void ItemManager::LoadPetObject(std::shared_ptr<PlayerPet> pet) {
    if (pet->itemState == ItemState::New) {
        Start(SpawnGift(std::move(pet)));
    } else {
        SpawnPet(pet);
    }
}

// Takes its own share of the pet, since the routine goes on for many frames after its caller has
// returned.
Routine ItemManager::SpawnGift(std::shared_ptr<PlayerPet> pet) {
    while (!IsInPlay()) {
        co_await NextFrame{};
    }
    // Much can change during the wait: the gift may have been opened already, or the player may no
    // longer have this very record under its realId.
    if (pet->itemState != ItemState::New ||
        GameManager::instance->GetPlayerPet(pet->realId) != pet) {
        co_return;
    }
    // Marked and saved before the box opens, so that a game closed during the clip brings the pet
    // back as an ordinary one rather than as a second gift.
    pet->itemState = ItemState::Equiped;
    if (!_isVisit) {
        GameManager::instance->SavePlayer();
    }
    const Ref<CharController> newcomer = SpawnPet(pet);
    if (!newcomer) {
        co_return;
    }
    newcomer->actionType = ActionType::Init;
    // The pet exists from now on, but waits far outside the house until the box has opened.
    newcomer->PlaceAt(kOutOfSight);

    const auto y = static_cast<float>(Random::Int(kGiftFrontY, kGiftBackY));
    // The box appears level with the camera, or at the nearest edge of the garden. A y of -12
    // gives a depth of -120.
    const Vec3 place{gardenBoundX.Clamp(Camera::Main()->Position().x), y, FloorDepth(y)};
    const Ref<Object> box = petGiftPrefab.InstantiateAt(place);
    // A view scrolled away from the garden would have the box open out of sight: the view goes to
    // it while it is still wrapped.
    const Ref<CameraController> view = Scene::Find<CameraController>();
    if (view) {
        view->SetTarget(box);
    }
    co_await Seconds{kGiftSeconds};
    // Lets go only if the box is still the target; whatever the view has been given to follow
    // meanwhile is kept.
    if (view && view->target == box) {
        view->target = nullptr;
    }

    // It may have been put away, or sold, while it was still wrapped.
    if (newcomer) {
        newcomer->PlaceAt(place);
        newcomer->OnGift();
    }
}

// Gives null when the pet has no row, no prefab name or no prefab, so callers must check the
// result.
Ref<CharController> ItemManager::SpawnPet(const std::shared_ptr<PlayerPet>& pet) {
    const std::shared_ptr<Pet> row = DataHolder::Pet(pet->iD);
    if (!row || row->prefabName.empty()) {
        return nullptr;
    }
    // A pet that already has an object gets that one back, so loading it twice does not put two in
    // the house.
    if (auto live = GameManager::instance->GetPetObject<CharController>(pet->realId)) {
        return live;
    }
    const std::string path = PetData::GetPrefabPath() + row->prefabName;
    if (!Template::Exists(path)) {
        Log::Error("{}", path);
        return nullptr;
    }
    auto character = Template::Load(path).Instantiate<CharController>();
    character->SetPosition(GetRandomPoint(AreaType::All));
    character->LoadData(pet);
    character->LoadPrefab();
    GameManager::instance->AddPetObject(character);
    return character;
}

void ItemManager::SpawnCoin(Vec3 pos, int value, Object* item) {
    const Ref<Object> text = coinPrefab.InstantiateAt(pos);
    text->SetParent(item);
    text->Get<CoinItem>()->Load(value);
}

// Unlike SpawnCoin, leaves the text without a parent, so it does not depend on an item that may go
// away.
void ItemManager::SpawnCoinPaid(Vec3 pos, int value) {
    coinPaidPrefab.InstantiateAt(pos)->Get<CoinItem>()->Load(value);
}

Ref<Object> ItemManager::SpawnGuideArrow(ItemType itemType) {
    const Ref<BaseFloorItem> item = GetRandomItem(itemType);
    if (!item) {
        return nullptr;
    }
    // The item must have at least one child: the arrow hangs from the first, three units above it.
    Object& firstChild = *item->Owner().Children().at(0);
    return SpawnGuideArrow(firstChild, firstChild.Position() + kGuideArrowOffset);
}

Ref<Object> ItemManager::SpawnGuideArrow(Object& item, Vec3 pos) {
    return guidePrefab.InstantiateAt(pos, &item);
}

void ItemManager::SpawnPillEffect(Component& pet, float seconds) {
    ShowEffect(pillEffectPrefab, pet.Owner(), seconds);
}

void ItemManager::SpawnBandageEffect(Component& pet, float seconds) {
    ShowEffect(bandageEffectPrefab, pet.Owner(), seconds);
}

void ItemManager::SetCameraTarget(Object& t) {
    if (activeCamera) {
        activeCamera->SetTarget(&t);
    }
}

void ItemManager::ResetCameraTarget() {
    if (activeCamera) {
        // Written directly because SetTarget ignores an empty reference. The player's drag gets
        // the view back at the next ExecuteCamera, which renews the claim on panning.
        activeCamera->target = nullptr;
    }
}

void ItemManager::MoveCamera(const PlayerItem& playerItem) {
    // Before the house has loaded, a request to show an item is dropped, not kept for later.
    if (activeCamera && isLoad) {
        Start(ShowOncePlaced(GetItem(playerItem.realId)));
    }
}

Routine ItemManager::ShowOncePlaced(Ref<BaseFloorItem> item) {
    // An item removed while it waits for its place empties the reference, which ends the loop and
    // leaves the camera alone.
    while (item && !item->IsPlaced()) {
        co_await NextFrame{};
    }
    if (item) {
        // Only x changes. CameraController finds the camera away from where it last showed it,
        // takes this place as its view and then applies the bounds.
        activeCamera->SetPosition(Vec2(item->Position().x, activeCamera->Position().y));
    }
}

}  // namespace snug
