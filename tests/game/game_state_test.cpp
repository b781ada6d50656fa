#include "game_state_test.h"

#include "backend/tarn_engine.h"
#include "platform/core/scene.h"

namespace snug {

void FakeHouse::LoadPetObject(std::shared_ptr<PlayerPet> pet) {
    FakePet& live = Object::Create("Pet").Add<FakePet>();
    pet->itemState = ItemState::Equiped;
    live.playerPet = std::move(pet);
    GameManager::instance->AddPetObject(&live);
}

GameStateTest::GameStateTest() {
    options.settings = ReadSettings();
    // Set before the first launch, so that the game connects to this fixture's server.
    options.settings.Set("ApiUrl", server->ApiUrl());
    Relaunch();
}

// Members are destroyed before the base class, so the runtime must be dropped here, ahead of the
// server.
GameStateTest::~GameStateTest() {
    // The server waits for its clients' connections to close.
    runtime.reset();
}

void GameStateTest::Relaunch() {
    Restart();
    Scene::Load("Managers");
    Frames(2);
    Shell().LoadSceneWithLoading("Bare");
    EXPECT_TRUE(PlayUntil([] { return Game().isLogin && Game().isApplicationDataLoaded; }));
    Play(2);
}

void GameStateTest::LoadPlayer(const std::string& json) {
    UserData row;
    row.attr_name = User::TypedRowName(PlayerData::kTypeName);
    row.attr_value = json;
    TarnEngine::instance->UpdateUserData(row);
    Game().LoadPlayer(true);
}

FakeHouse& GameStateTest::AddHouse() {
    FakeHouse& house = Object::Create("House").Add<FakeHouse>();
    house.isLoad = true;
    return house;
}

FakeScreens& GameStateTest::AddScreens() {
    return Object::Create("Screens").Add<FakeScreens>();
}

// Throws if no available row fits.
int GameStateTest::ItemOf(ItemType type, RareType rarity) {
    const auto fits = [=](const Item& row) {
        return row.itemType == type && row.rareType == rarity;
    };
    return DataHolder::Items()->AvailableIds(fits).at(0);
}

}  // namespace snug
