/*
 * Gives the house's panels names, so that a caller can open one by name and then ask whether
 * anything is still in front. The list is built afresh on each call, and its entries reach
 * UIManager only when they are run. UIManager must exist by then, as Ui dereferences it without a
 * test.
 */
#include "ui/panel_openings.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/manager/game_manager.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

UIManager& Ui() {
    return *UIManager::instance;
}

}  // namespace

std::vector<PanelOpening> PanelOpenings() {
    // The pet is looked up when the entry is opened, not when the list is built. A player without
    // pets gives null, which is passed on to the panel.
    const auto firstPet = [] {
        const auto& pets = GameManager::instance->myPlayer.petDatas;
        return pets.empty() ? nullptr : pets.front();
    };
    const auto firstItem = [] {
        const auto& items = GameManager::instance->myPlayer.items;
        return items.empty() ? nullptr : items.front();
    };
    return {
        {"pets", [] { Ui().OnPetPanel(); }},
        {"items", [] { Ui().OnItemPanel(); }},
        {"inventory", [] { Ui().OnInventoryPanel(); }},
        {"achievements", [] { Ui().OnAchivementPanel(); }},
        {"games", [] { Ui().OnGamePanel(); }},
        {"pet_info", [firstPet] { Ui().OnPetInfoPanel(firstPet()); }},
        {"item_info", [firstItem] { Ui().OnItemInfoPanel(firstItem()); }},
        {"leaderboard", [] { Ui().OnLeaderBoardPanel(0); }},
        {"settings", [] { Ui().OnSettingPanel(); }},
        {"profile", [] { Ui().OnUserInfoPanel(); }},
        {"delete_account", [] { Ui().OnDeletingAccountConfirmPopup(); }},
        {"house_name", [] { Ui().OnHouseNamePanel(); }},
        {"neighbours", [] { Ui().OnVisitorPanel(); }},
        {"photo", [] { Ui().OnTakePhotoPanel(); }},
        {"offer", [] { Ui().OnUserPurChasePanel(); }},
        {"reward_item", [] { Ui().OnRewardItemPanel(); }},
        {"battle_confirm", [] { Ui().OnBattleConfirmPopup(); }},
        {"rating", [] { Ui().OnRatingPopup(); }},
        {"level_up", [] { Ui().OnLevelUpPanel(); }},
    };
}

PanelOpening PanelOpeningNamed(std::string_view name) {
    std::vector<PanelOpening> openings = PanelOpenings();
    // The name is compared by its characters, not by its address.
    const auto found = std::ranges::find(openings, name, &PanelOpening::name);
    if (found == openings.end()) {
        throw std::invalid_argument("no panel is named " + std::string(name));
    }
    // The entry is returned as a copy because the list ends with this function.
    return *found;
}

bool IsAnyPanelOpen() {
    const UIManager& ui = Ui();
    // IsPopUpOpen is not relied on alone: the inventory tab and six panels are asked about one by
    // one.
    return ui.IsPopUpOpen() || ui.IsShown(HomeTab::Inventory) || ui.userInfoPanel ||
           ui.userPurchasePanel || ui.visitorPanel || ui.deletingAccountConfirmPopup ||
           ui.battleConfirmPopup || ui.remotePlayerPanel;
}

}  // namespace snug
