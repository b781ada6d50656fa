#pragma once

#include "game/links/house_link.h"
#include "game/links/screens_link.h"
#include "game/manager/game_manager.h"
#include "game/shell/common_popups.h"
#include "game/shell/tarn_manager.h"
#include "game/tables/data_holder.h"
#include "support/test_server.h"

namespace snug {

struct FakePet final : LivePet {
    InteractType interaction = InteractType::None;
    std::vector<int> levelsShown;

    InteractType Interaction() const override { return interaction; }
    Vec2 GroundPosition() const override { return Position(); }
    void LoadCharObject() override {}
    void OnLevelUp() override { levelsShown.push_back(playerPet->level); }
    void ReleaseEquipment() override {}
    void Dismiss() override { Owner().Remove(); }
};

// Spawns a FakePet for each pet that it is given.
struct FakeHouse final : HouseLink {
    void OnCreated() override { current = this; }
    void LoadItems() override {}
    void MoveCamera(const PlayerItem&) override {}
    void RemoveItem(int) override {}
    void LoadPetObject(std::shared_ptr<PlayerPet> pet) override;
};

struct FakeScreens final : ScreensLink {
    bool isPanelOpen = false;
    bool isLoginOpen = false;
    int levelUpsShown = 0;

    void OnCreated() override { current = this; }
    void OnUserLoginPanel() override { isLoginOpen = true; }
    void NoticeOverLoginPanel(int) override {}
    void OnLevelUpPanel() override { ++levelUpsShown; }
    void OnPetInfoPanel(std::shared_ptr<PlayerPet>) override {}
    void OnHouseNamePanel() override {}
    void OnVisitorPanel() override {}
    void CloseTutorialPanel() override {}
    void CloseDialogPanel() override {}
    bool IsPopUpOpen() const override { return isPanelOpen; }
    bool IsLoginPanelOpen() const override { return isLoginOpen; }
    bool OffersLoginChoice() const override { return true; }
    void ReloadBadges() override {}
    void ReloadProfile() override {}
    void ReloadInventory() override {}
    std::optional<Vec2> CoinIconWorldPoint() const override { return {}; }
    std::optional<Vec2> LevelTextWorldPoint() const override { return {}; }
};

// The game's managers, with the shipped tables, on a development backend. Each test starts logged
// in as a new player, in a scene with neither house nor screens.
class GameStateTest : public RuntimeTest {
protected:
    GameStateTest();
    ~GameStateTest() override;

    // Ends the run and starts the next on the same data.
    void Relaunch();
    // Stores that text as the player's row, and loads it.
    void LoadPlayer(const std::string& json);
    static FakeHouse& AddHouse();
    static FakeScreens& AddScreens();
    // The first available row of that kind and rarity.
    static int ItemOf(ItemType type, RareType rarity = RareType::Common);

    static GameManager& Game() { return *GameManager::instance; }
    static PlayerData& Player() { return Game().myPlayer; }
    static TarnManager& Shell() { return *TarnManager::instance; }

    TestServer server;
};

}  // namespace snug
