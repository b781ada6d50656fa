/*
 * Shows a pet's record in the popup and writes the player's changes back to it. Load keeps the
 * shared record and fills the card, texts, prices, buttons, stats, accessories and skills from it.
 * A press on an accessory row goes through UIManager to its pet panel, which then marks that row
 * and unmarks the others. Stored levels are one below the shown ones, which is why level
 * comparisons and labels differ by one.
 */
#include "ui/cards/pet_info_panel.h"

#include <fmt/core.h>

#include "game/localisation/localized_text.h"
#include "game/manager/game_manager.h"
#include "game/shell/asset_manager.h"
#include "game/tables/data_holder.h"
#include "house/pet/char_controller.h"
#include "platform/core/registry.h"
#include "platform/core/text.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/text.h"
#include "ui/cards/stat_box_ui.h"
#include "ui/collection/collection_panel.h"
#include "ui/common/optional_parts.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

// In levels as they are shown.
constexpr int kLevelsPerAccessory = 3;
// In stored levels.
constexpr int kLevelsPerSkill = 5;
constexpr int kLevelText = 600;

// "Level 6": the word comes before the number in every language that the game speaks.
std::string LevelLabel(int shownLevel) {
    return fmt::format("{} {}", GameManager::Dialog(kLevelText), shownLevel);
}

}  // namespace

SNUG_COMPONENT(AccessoryUI, Component, SNUG_FIELDS(icon, iconLock, iconUse, levelRequire),
               SNUG_MESSAGES(OnEquip));
SNUG_COMPONENT(PetInfoPanel, CardInfoPanel,
               SNUG_FIELDS(skills, accessoryAnchor, accessoryPrefab, inputField, editButton),
               SNUG_MESSAGES(Edit, OnEdited));

void AccessoryUI::Load(std::shared_ptr<PlayerPet> pet, int id) {
    playerPet = std::move(pet);
    accessoryId = id;
    // Row 0 keeps the drawing that its template came with.
    if (id > 0) {
        icon->drawing = AssetManager::GetAccessoryIcon(id, playerPet->iD);
    }
    const int neededLevel = kLevelsPerAccessory * id;
    // Accessory 2 needs shown level 6, so it unlocks at stored level 5. Number 0 needs level 0 and
    // is open from the start.
    const bool isLocked = playerPet->level < neededLevel - 1;
    icon->grey = isLocked;
    Get<Button>()->interactable = !isLocked;
    SetShown(iconLock, isLocked);
    levelRequire->text = LevelLabel(neededLevel);
    levelRequire->Owner().Parent()->SetActive(isLocked);
    SetShown(iconUse, id == playerPet->accessoryId);
}

void AccessoryUI::OnEquip() {
    if (const Ref<PetInfoPanel> panel = UIManager::instance->petInfoPanel) {
        panel->OnEquip(*this);
    }
}

void AccessoryUI::OnSellect() {
    SetShown(iconUse, true);
    // The record changes first, so that the dressing and the save that follow both work from the
    // new number.
    playerPet->accessoryId = accessoryId;
    GameManager::instance->LoadAccessory(*playerPet);
    GameManager::instance->SavePlayer();
}

void AccessoryUI::DeSellect() {
    SetShown(iconUse, false);
}

void PetInfoPanel::Load(std::shared_ptr<PlayerPet> pet) {
    playerPet = std::move(pet);
    const std::shared_ptr<Pet> row = DataHolder::Pet(playerPet->iD);
    cardFrameUI->Load(playerPet);
    ShowTexts(row->rareType, GameManager::GetPetTypeText(row->petType),
              row->GetDescription(CurrentLanguage()));
    const int price = GameManager::GetPricePet(row->rareType);
    ShowPrices(price, price / 2);

    // A friend's pet may have the number of one of the player's, which its buttons would act on.
    const bool isForeign = IsOwned(playerPet->itemState) && !IsPlayersOwn();
    // Locked replaces the state only here, to choose the buttons; the record keeps its own.
    const ItemState state = isForeign ? ItemState::Locked : playerPet->itemState;
    ShowButtons(state, false);
    SetShown(editButton, IsOwned(state));

    LoadStats();
    LoadAccessories(row->accessoryNumber);
    LoadSkill();
}

bool PetInfoPanel::IsPlayersOwn() const {
    // Compares pointers, not numbers, so a friend's pet with an equal `realId` does not count.
    return std::ranges::count(GameManager::instance->myPlayer.petDatas, playerPet) > 0;
}

void PetInfoPanel::LoadStats() {
    const Ref<LivePet> pet = GameManager::instance->GetPetObject(playerPet->realId);
    // The number alone may find another pet, as a friend's can share it, so the record must match
    // too. Without a match the panel shows no stats.
    if (!pet || pet->playerPet != playerPet) {
        ClearStats();
        return;
    }
    ClearStats(pet->stats.stats.size());
    for (const Stat& stat : pet->stats.stats) {
        // Xp is a figure with a plus; the other stats are bars, which follow the live pet from
        // frame to frame.
        const bool isFigure = stat.statValueType == StatValueType::Xp;
        LoadStatItem(stat, isFigure, isFigure).Follow(pet);
    }
}

void PetInfoPanel::LoadAccessories(int count) {
    // Rows loaded again, rather than made, keep the pixels of their texts, as those of a panel
    // made ahead.
    if (accessoryUIs.size() != static_cast<std::size_t>(count)) {
        accessoryUIs.clear();
        accessoryAnchor->RemoveChildren();
        for (int id = 0; id < count; ++id) {
            accessoryUIs.push_back(accessoryPrefab.Instantiate<AccessoryUI>(&*accessoryAnchor));
        }
    }
    for (int id = 0; id < count; ++id) {
        LoadAssessory(id);
    }
}

void PetInfoPanel::LoadAssessory(int id) {
    AccessoryUI& row = *accessoryUIs.at(static_cast<std::size_t>(id));
    row.Load(playerPet, id);
    // Load has just set `interactable` from the level, so this can only narrow it: a friend's pet
    // cannot be dressed even in what it has unlocked.
    row.Get<Button>()->interactable &= IsPlayersOwn();
}

void PetInfoPanel::LoadSkill() {
    // The first skill needs stored level 5, which its label gives as 6; the second needs 10, given
    // as 11.
    for (int neededLevel = kLevelsPerSkill; const Ref<Object>& skill : skills) {
        if (playerPet->level < neededLevel) {
            UIManager::SetMaterialGrey(*skill);
        } else {
            UIManager::SetMaterialNull(*skill);
        }
        if (const Ref<Object> label = skill->Find("Level")) {
            label->Get<Text>()->text = LevelLabel(neededLevel + 1);
        }
        neededLevel += kLevelsPerSkill;
    }
}

void PetInfoPanel::OnEquip(const AccessoryUI& accessory) {
    PlayTapSound();
    for (const Ref<AccessoryUI>& row : accessoryUIs) {
        if (row->accessoryId == accessory.accessoryId) {
            row->OnSellect();
        } else {
            row->DeSellect();
        }
    }
}

void PetInfoPanel::Edit() {
    inputField->text = playerPet->petName;
    SetShown(inputField, true);
    inputField->Focus();
    editButton->interactable = false;
}

void PetInfoPanel::OnEdited() {
    PlayTapSound();
    // A blank entry leaves the old name; the field is hidden and the button restored either way.
    if (!Trim(inputField->text).empty()) {
        playerPet->petName = inputField->text;
        cardFrameUI->Load(playerPet);
        if (const auto pet =
                GameManager::instance->GetPetObject<CharController>(playerPet->realId)) {
            pet->SetName();
        }
        GameManager::instance->SavePlayer();
        CollectionPanel::ReloadAll();
    }
    SetShown(inputField, false);
    editButton->interactable = true;
}

void PetInfoPanel::OnUse() {
    PlayTapSound();
    ToggleInHouse(*playerPet);
    Close();
}

void PetInfoPanel::OnSell() {
    // Only the number is captured, so the sale does not depend on what the panel shows by then.
    OfferSale([realId = playerPet->realId] { GameManager::instance->SellPet(realId); });
}

}  // namespace snug
