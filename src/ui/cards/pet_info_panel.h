#pragma once

#include "ui/cards/card_info_panel.h"

namespace snug {

class InputField;

// One thing that a pet can wear, which it unlocks by its level. Number 0 is wearing nothing.
class AccessoryUI final : public Component {
public:
    Ref<Image> icon;
    Ref<Image> iconLock;
    Ref<Image> iconUse;
    // Its parent is the badge.
    Ref<Text> levelRequire;
    std::shared_ptr<PlayerPet> playerPet;
    int accessoryId = 0;

    void Load(std::shared_ptr<PlayerPet> pet, int id);
    // Its button.
    void OnEquip();
    // Dresses the pet in it.
    void OnSellect();
    void DeSellect();
};

// The popup about a pet, in which its owner renames and dresses it. A friend's is only shown.
class PetInfoPanel final : public CardInfoPanel {
public:
    // In the order in which they are learned.
    std::vector<Ref<Object>> skills;
    Ref<Object> accessoryAnchor;
    Template accessoryPrefab;
    Ref<InputField> inputField;
    Ref<Button> editButton;
    std::vector<Ref<AccessoryUI>> accessoryUIs;
    std::shared_ptr<PlayerPet> playerPet;

    // The pet must be one that the table knows.
    void Load(std::shared_ptr<PlayerPet> pet);
    void Edit();
    void OnEdited();
    void OnEquip(const AccessoryUI& accessory);
    void OnUse() override;
    void OnSell() override;

private:
    bool IsPlayersOwn() const;
    void LoadStats();
    void LoadAccessories(int count);
    void LoadAssessory(int id);
    void LoadSkill();
};

}  // namespace snug
