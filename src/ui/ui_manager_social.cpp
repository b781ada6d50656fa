/*
 * Opens the panels for achievements, level-ups, photos and other players, and takes the player
 * into someone else's house. For a visit, OnFriendHouse closes the lists, puts up the waiting
 * cover and asks the backend for the user. EnterFriendHouse runs on the answer: it puts the
 * guest's data into GameManager, loads the house scene and records the visit in the player's own
 * data.
 */
#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "ui/home/home_ui.h"
#include "ui/photo/take_photo_ui.h"
#include "ui/rewards/achivement_panel.h"
#include "ui/rewards/level_up_panel.h"
#include "ui/social/house_name_panel.h"
#include "ui/social/leader_board_panel.h"
#include "ui/social/remote_player_panel.h"
#include "ui/social/visitor_panel.h"
#include "ui/ui_manager.h"

namespace snug {

void UIManager::OnAchivementPanel() {
    OpenTab(HomeTab::Achivements, achivementPanel, "AchivementPanel");
}

void UIManager::MakeAchievementsAhead() {
    if (!achivementPanel) {
        MakeTabAhead(*Make(achivementPanel, "AchivementPanel"));
    }
}

void UIManager::OnLevelUpPanel() {
    if (Open(levelUpPanel, "LevelUpPanel")) {
        levelUpPanel->Load();
    }
}

void UIManager::OnHouseNamePanel() {
    Open(houseNamePanel, "HouseNamePanel");
}

void UIManager::OnLeaderBoardPanel(int id) {
    if (Open(leaderBoardPanel, "LeaderBoardPanel")) {
        leaderBoardPanel->Load(id);
    }
}

void UIManager::OnRemotePlayerPanel(const Drawing& sprite) {
    if (Open(remotePlayerPanel, "RemotePlayerPanel")) {
        remotePlayerPanel->Load(sprite);
    }
}

void UIManager::OnVisitorPanel() {
    if (Open(visitorPanel, "VisitorPanel")) {
        visitorPanel->Load();
    }
}

void UIManager::OnTakePhotoPanel() {
    // Open is tested first, so a call while the photo panel is already up leaves the home screen
    // alone.
    if (Open(takePhotoUI, "TakePhotoUI") && HomeUI::instance) {
        HomeUI::instance->Owner().SetActive(false);
    }
}

void UIManager::OffTakePhotoPanel() {
    if (takePhotoUI) {
        takePhotoUI->Owner().Remove();
    }
    // Done even if the photo panel is already gone, so the home screen does not stay hidden.
    if (HomeUI::instance) {
        HomeUI::instance->Owner().SetActive(true);
    }
}

void UIManager::OnFriendHouse(const std::string& userId) {
    if (visitorPanel) {
        visitorPanel->Close();
    }
    if (leaderBoardPanel) {
        leaderBoardPanel->Close();
    }
    TarnManager::instance->OnWaiting();
    // Also passed as both failure callbacks, so the waiting cover comes down there as well as on
    // success.
    const auto stopWaiting = [] { TarnManager::instance->OffWaiting(); };
    // The id is captured by value, since the caller's string may be gone by the time the answer
    // comes.
    const auto enter = [stopWaiting, userId](const User& user) {
        stopWaiting();
        instance->EnterFriendHouse(user, userId);
    };
    TarnEngine::instance->GetRandomFriend(enter, userId, stopWaiting, stopWaiting);
}

void UIManager::EnterFriendHouse(User user, const std::string& userId) {
    std::optional<PlayerData> guest = user.GetUserData<PlayerData>();
    // The game's state is untouched up to here, so data that cannot be read leaves the player at
    // home.
    if (!guest) {
        return;
    }
    // A guest is given no diamonds, so a reward that is on show is paid before leaving.
    if (levelUpPanel) {
        levelUpPanel->Pay();
    }
    GameManager& game = *GameManager::instance;
    game.isGuest = true;
    game.RemoveAllPetObjects();
    game.guest = std::move(*guest);
    // Repaired before Summary reads it, which stands in for guestInfo when the user has no
    // readable PlayerInfo.
    game.guest.Repair();
    game.guestInfo = user.GetUserData<PlayerInfo>().value_or(game.guest.Summary());
    TarnManager::instance->LoadSceneWithLoading("House");

    std::vector<std::string>& visited = game.myPlayer.playerVisitor.visitors;
    // Each user counts once: visiting A, B and A again leaves two entries, and the third visit
    // saves nothing.
    if (std::ranges::count(visited, userId) == 0) {
        visited.push_back(userId);
        game.SavePlayer();
    }
}

}  // namespace snug
