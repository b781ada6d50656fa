/*
 * Draws one card and handles its presses. Each Load binds the card to a pet record, an item record
 * or plain reward data, and LoadInfo then draws the face, number, badges and button labels from
 * that binding. ReLoad chooses its path by `_isOwned`. Presses ask for the highlight, hand the pet
 * or item to ToggleInHouse or UIManager, or start Collect, which marks a reward as taken and
 * reports it to the callback.
 */
#include "ui/cards/card_frame_ui.h"

#include <fmt/core.h>

#include "game/manager/game_manager.h"
#include "game/shell/asset_manager.h"
#include "game/tables/data_holder.h"
#include "platform/anim/animator.h"
#include "platform/core/registry.h"
#include "platform/widgets/button.h"
#include "ui/collection/collection_panel.h"
#include "ui/common/optional_parts.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

constexpr int kEquipText = 219;
constexpr int kUnEquipText = 220;
constexpr int kInfoText = 224;
constexpr int kUseText = 225;

void Tint(const std::vector<Ref<Image>>& images, const std::vector<Color>& colors,
          RareType rarity) {
    // This check also guards the index below; with a list of another length the images keep the
    // colours they have.
    if (colors.size() == EnumValues<RareType>().size()) {
        for (const Ref<Image>& image : images) {
            image->color = colors[RarityIndex(rarity)];
        }
    }
}

}  // namespace

SNUG_COMPONENT(CardFrameUI, Component,
               SNUG_FIELDS(cardColor1s, cardColor1, cardColor2s, cardColor2, cardBg, cardIcon,
                           cardName, cardRare, cardNumber, cardBgNumber, cardProgress, cardBgLevel,
                           cardLevel, lockIcon, receivedIcon, glow, newIcon, upgradeButton,
                           removeButton, canCollect, isGrey, isNew),
               SNUG_MESSAGES(OnButtonPanel, OnUse, OnInfo, OnCollect));

void CardFrameUI::Load(const CardFrameData& data, OnCollected callback) {
    // Replaced even when none is given, so a reused card does not report to its former owner. The
    // flags `canCollect`, `isGrey`, `isNew` and `collected` are left alone, so set them before
    // this call for the drawing to show them.
    _callback = std::move(callback);
    cardFrameData = data;
    // Reads the id, kind and number from `cardFrameData`, which therefore has to be set first.
    BindUnowned(ItemState::Locked);
    LoadInfo();
}

void CardFrameUI::Load(std::shared_ptr<PlayerPet> pet) {
    playerPet = std::move(pet);
    // IsConsumable looks at `playerItem` alone, so a leftover item could change the label of a
    // pet's button.
    playerItem = nullptr;
    // The pet is read at once and must not be null. Its experience takes the place of the number.
    BindOwned({playerPet->iD, CardFrameType::Pet, playerPet->exp});
}

void CardFrameUI::Load(std::shared_ptr<PlayerItem> item) {
    playerItem = std::move(item);
    // State, ShowNumber and OnUse try the pet first, so a leftover pet would hide the item.
    playerPet = nullptr;
    BindOwned({playerItem->itemId, CardFrameType::Item, playerItem->number});
}

void CardFrameUI::BindOwned(CardFrameData data) {
    cardFrameData = std::move(data);
    _isOwned = true;
    // Drops the reward flags from an earlier use of the widget, but keeps `isNew`.
    canCollect = collected = isGrey = false;
    LoadInfo();
}

void CardFrameUI::BindUnowned(ItemState state) {
    _isOwned = false;
    playerPet = nullptr;
    playerItem = nullptr;
    // Coins, diamonds and experience leave both records null, which makes ShowNumber print an
    // amount and Rarity fall back to Common.
    if (cardFrameData.cardFrameType == CardFrameType::Pet) {
        const std::shared_ptr<Pet> row = DataHolder::Pet(cardFrameData.cardId);
        playerPet = std::make_shared<PlayerPet>(cardFrameData.cardId);
        playerPet->itemState = state;
        playerPet->petName = row ? row->GetName(0) : "";
    } else if (cardFrameData.cardFrameType == CardFrameType::Item) {
        playerItem =
            std::make_shared<PlayerItem>(cardFrameData.cardId, cardFrameData.number, state);
    }
}

void CardFrameUI::ReLoad() {
    // A reward is only redrawn: loading it again would make a fresh record and could drop the
    // callback.
    if (!_isOwned) {
        LoadInfo();
    } else if (playerItem) {
        Load(playerItem);
    } else {
        Load(playerPet);
    }
}

void CardFrameUI::LoadInfo() {
    ShowFace();
    ShowNumber();
    SetShown(newIcon, isNew);
    ShowRewardState();
    SetupButton();
}

void CardFrameUI::ShowFace() {
    const AssetManager& assets = *AssetManager::instance;
    const RareType rarity = Rarity();
    SetColor(rarity);
    SetDrawing(cardBg, assets.GetBackGroundCard(rarity));
    SetDrawing(cardBgLevel, assets.GetLevelBackGroundCards(rarity));
    SetDrawing(cardBgNumber, assets.GetProgressFrameCard(rarity));
    SetDrawing(cardIcon, assets.GetCardIcon(cardFrameData.cardId, cardFrameData.cardFrameType,
                                            cardFrameData.number));
    SetText(cardName, Name());
    if (cardRare) {
        // Without a pet or item the rarity is only a fallback, so its name is not printed.
        cardRare->text = playerPet || playerItem ? GameManager::GetRareTypeText(rarity) : "";
        cardRare->color = assets.GetCardColor(rarity);
    }
}

std::string CardFrameUI::Name() const {
    switch (cardFrameData.cardFrameType) {
        case CardFrameType::Pet:
            return playerPet ? playerPet->petName : "";
        case CardFrameType::Item: {
            const std::shared_ptr<Item> row = DataHolder::Item(cardFrameData.cardId);
            return row ? row->GetName(0) : "";
        }
        case CardFrameType::Coin:
            return GameManager::GetItemTypeText(ItemType::Coin);
        case CardFrameType::Diamond:
            return GameManager::GetItemTypeText(ItemType::Diamond);
        case CardFrameType::Xp:
            return GameManager::GetStatTypeText(StatValueType::Xp);
    }
    return {};
}

void CardFrameUI::ShowNumber() {
    if (playerPet) {
        ShowPetProgress();
        return;
    }
    // A single item that is not used up shows no number, while three read "x 3". A consumable
    // shows even "x 1", and so does a reward without a record, such as one coin.
    const bool isCounted = !playerItem || cardFrameData.number > 1 || IsConsumable();
    SetText(cardNumber, isCounted ? fmt::format("x {}", cardFrameData.number) : "");
}

void CardFrameUI::ShowPetProgress() {
    // Levels count from 0, so level 0 reads "1". Widening before the addition keeps the largest
    // int from overflowing.
    SetText(cardLevel, std::to_string(int64_t{playerPet->level} + 1));
    if (!cardProgress) {
        SetText(cardNumber, "");
        return;
    }
    // Progress is counted from the start of the current level. With 340 experience, a level that
    // starts at 300 and a span of 80, the text is "40/80" and the bar is half full.
    const int64_t gained = int64_t{playerPet->exp} - PlayerPet::GetExp(playerPet->level);
    const int span = playerPet->GetDeltaExp();
    cardProgress->drawing = AssetManager::instance->GetProgressFillCard(Rarity());
    cardProgress->fillAmount = static_cast<float>(gained) / static_cast<float>(span);
    SetText(cardNumber, fmt::format("{}/{}", gained, span));
}

void CardFrameUI::ShowRewardState() {
    // Exactly one of the three conditions holds: received once collected, glow while it can be
    // collected, lock otherwise. The material changes only for a card not yet collected, so a
    // collected one keeps what it had.
    SetShown(receivedIcon, collected);
    SetShown(glow, !collected && canCollect);
    SetShown(lockIcon, !collected && !canCollect);
    if (!collected && canCollect) {
        UIManager::SetMaterialNull(Owner());
    } else if (!collected && isGrey) {
        UIManager::SetMaterialGrey(Owner());
    }
}

void CardFrameUI::SetColor(RareType rareType) {
    Tint(cardColor1, cardColor1s, rareType);
    Tint(cardColor2, cardColor2s, rareType);
}

void CardFrameUI::SetupButton() {
    if (removeButton) {
        SetLabel(*removeButton, UseLabel(State(), IsConsumable()));
    }
    if (upgradeButton) {
        SetLabel(*upgradeButton, GameManager::Dialog(kInfoText));
    }
}

RareType CardFrameUI::Rarity() const {
    if (const auto pet = playerPet ? DataHolder::Pet(playerPet->iD) : nullptr) {
        return pet->rareType;
    }
    const auto item = playerItem ? DataHolder::Item(playerItem->itemId) : nullptr;
    return item ? item->rareType : RareType::Common;
}

ItemState CardFrameUI::State() const {
    if (playerPet) {
        return playerPet->itemState;
    }
    return playerItem ? playerItem->state : ItemState::Locked;
}

bool CardFrameUI::IsConsumable() const {
    const auto row = playerItem ? DataHolder::Item(playerItem->itemId) : nullptr;
    return row && row->consume;
}

void CardFrameUI::OnButtonPanel() {
    PlayTapSound();
    if (UIManager::instance) {
        UIManager::instance->OnButtonPanel(*this);
    }
}

void CardFrameUI::OnActive() {
    if (isActive) {
        DeActive();
        return;
    }
    isActive = true;
    // A card without a pet or item takes the flag but plays no opening animation.
    if (playerPet || playerItem) {
        // The room, the name board and the gate can be replaced, but not put away.
        const auto row = playerItem ? DataHolder::Item(playerItem->itemId) : nullptr;
        const bool isFixture = row && IsExclusive(row->itemType) && State() == ItemState::Equiped;
        // The locked state also serves cards that are still in the shop.
        Play(isFixture || State() == ItemState::OnShop ? "ActiveLock" : "Active");
    }
}

void CardFrameUI::DeActive() {
    // The exchange clears the flag and tells whether it was set, so a card that was not
    // highlighted does not restart its idle animation.
    if (std::exchange(isActive, false)) {
        Play("Idle");
    }
}

void CardFrameUI::Play(std::string_view state) {
    if (const Ref<Animator> animator = Get<Animator>()) {
        animator->Play(state);
    }
}

void CardFrameUI::OnUse() {
    PlayTapSound();
    // A treat stays open for another helping; anything else is about to move to the other list.
    if (!IsConsumable()) {
        DeActive();
    }
    if (playerPet) {
        ToggleInHouse(*playerPet);
    } else if (playerItem) {
        ToggleInHouse(*playerItem);
    }
}

void CardFrameUI::OnInfo() {
    // On a reward that waits, the info button collects instead. Collect itself does not clear
    // `canCollect` on a reward, so a later press still comes this way and is stopped in OnCollect.
    if (canCollect) {
        OnCollect();
        return;
    }
    PlayTapSound();
    if (playerPet) {
        UIManager::instance->OnPetInfoPanel(playerPet);
    } else if (playerItem) {
        UIManager::instance->OnItemInfoPanel(playerItem);
    }
}

void CardFrameUI::OnCollect() {
    // For coins and diamonds Collect waits for the end of the frame with `collected` still false.
    // The running routine is checked as well, or a second tap in that gap would report the reward
    // twice.
    if (!collected && !_collecting.IsRunning()) {
        PlayTapSound("collect_item_02");
        _collecting = Start(Collect());
    }
}

Routine CardFrameUI::Collect() {
    const CardFrameType kind = cardFrameData.cardFrameType;
    if (kind == CardFrameType::Coin || kind == CardFrameType::Diamond) {
        co_await EndOfFrame{};
    }
    // Set before the redraw, so that a reward shows its received badge at once.
    collected = true;
    ReLoad();
    // Calls a copy, because the callback may load this card again and so replace `_callback` while
    // it runs.
    if (const OnCollected callback = _callback) {
        callback(cardFrameData.realId);
    }
}

void ShowCards(const std::vector<Ref<CardFrameUI>>& widgets,
               const std::vector<CardFrameData>& cards) {
    for (size_t index = 0; index < widgets.size(); ++index) {
        // With five widgets and three cards the last two widgets are hidden; with three widgets
        // and five cards the last two cards are not shown.
        widgets[index]->Owner().SetActive(index < cards.size());
        if (index < cards.size()) {
            // No callback is passed, so one given to the widget earlier is dropped.
            widgets[index]->Load(cards[index]);
        }
    }
}

std::string UseLabel(ItemState state, bool isConsumable) {
    // A consumable is used, not put in or out, so its state does not matter here.
    if (isConsumable) {
        return GameManager::Dialog(kUseText);
    }
    return GameManager::Dialog(state == ItemState::Equiped ? kUnEquipText : kEquipText);
}

void ToggleInHouse(const PlayerPet& pet) {
    if (pet.itemState == ItemState::Equiped) {
        GameManager::instance->UnEquipPet(pet.realId);
    } else if (pet.itemState == ItemState::Have) {
        GameManager::instance->EquipPet(pet.realId);
    }
    // A pet in any other state is left as it is, but the lists are reloaded all the same.
    CollectionPanel::ReloadAll();
}

void ToggleInHouse(const PlayerItem& item) {
    if (item.state == ItemState::Equiped) {
        GameManager::instance->UnEquipItem(item.realId);
    } else if (item.state == ItemState::Have) {
        // Consumables take this call too; nothing here treats them differently.
        GameManager::instance->EquipItem(item.realId);
    }
    CollectionPanel::ReloadAll();
}

}  // namespace snug
