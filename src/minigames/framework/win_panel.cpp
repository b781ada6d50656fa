/*
 * Pays out a finished game and shows what was paid. `Load` does both in one go: it adds coins and
 * experience, may add an item, and keeps a card for each in `cardFrameDatas` for display. The
 * player then leaves through `Close` or asks for another play through `Replay`.
 */
#include "minigames/framework/win_panel.h"

#include "game/manager/game_manager.h"
#include "game/manager/tutorial_manager.h"
#include "game/shell/tarn_manager.h"
#include "game/tables/data_holder.h"
#include "minigames/framework/minigame.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "ui/cards/card_frame_ui.h"
#include "ui/common/panel.h"
#include "ui/lobby/plays.h"

namespace snug {
namespace {

constexpr int kCoinsPerExp = 10;
// A win of more coins than this may drop an item.
constexpr int kDropAboveCoins = 20;
// Of a thousand such wins, so many drop an item, and so many a rare one.
constexpr int kRolls = 1000;
// The rare rolls lie within the drop rolls: of 0 to 999, 0 to 99 drop a rare item, 100 to 299 a
// common one, and the rest nothing.
constexpr int kDropRolls = 300;
constexpr int kRareRolls = 100;
constexpr int kFewestTreats = 2;
constexpr int kMostTreats = 3;

}  // namespace

SNUG_COMPONENT(WinPanel, Component, SNUG_FIELDS(cardFrameUIs, nextText, replayText, animator),
               SNUG_MESSAGES(OnHome, Close, Replay));

void WinPanel::OnStarted() {
    PlayTapSound("Win");
}

void WinPanel::Load(int c, int gameId, bool isWin) {
    minigameId = gameId;
    // 35 coins give 3 experience, and fewer than 10 still give 1.
    const int exp = std::max(1, c / kCoinsPerExp);
    cardFrameDatas = {{0, CardFrameType::Coin, c}, {0, CardFrameType::Xp, exp}};
    GameManager::instance->AddCoin(c);
    GameManager::instance->AddExp(exp);
    const int roll = Random::Int(0, kRolls);
    // Exactly 20 coins are not enough, and a lost game drops nothing however much it earned.
    if (c > kDropAboveCoins && isWin && roll < kDropRolls) {
        DropItem(roll < kRareRolls ? RareType::Rare : RareType::Common);
    }

    // Comes after the drop, which may have added a third card.
    ShowCards(cardFrameUIs, cardFrameDatas);
    animator->Play(isWin ? "Minigame_Win_Open" : "Minigame_Lose_Open");
    nextText->SetActive(isWin);
    replayText->SetActive(!isWin);
    TutorialManager::instance->EndMatchPersonalAction();
}

void WinPanel::DropItem(RareType rarity) {
    const std::vector<int> candidates = DataHolder::Items()->AvailableIds([=](const Item& row) {
        return row.rareType == rarity &&
               (GameManager::IsEquipmentType(row.itemType) || row.itemType == ItemType::Service);
    });
    // With no item of the drawn rarity available, the drop is skipped; the other rarity is not
    // tried.
    if (candidates.empty()) {
        return;
    }
    const int id = Random::Pick(candidates);
    // A consumable comes as 2 or 3, since the upper bound is left out; anything else comes singly.
    const int number =
        DataHolder::Item(id)->consume ? Random::Int(kFewestTreats, kMostTreats + 1) : 1;
    cardFrameDatas.emplace_back(id, CardFrameType::Item, number);
    GameManager::instance->AddItem(id, number);
}

void WinPanel::Close() {
    PlayTapSound("Collect_Achivement");
    Minigame::instance->OnHome();
    Owner().Remove();
}

void WinPanel::Replay() {
    // Nothing is counted or reloaded yet: that is left to the callback, which runs
    // `OnPlayConfirm`.
    RequestPlay(minigameId, *this, [this] { OnPlayConfirm(); });
}

void WinPanel::OnPlayConfirm() {
    PlayTapSound("Collect_Achivement");
    CountPlay(minigameId);
    ReloadGameScene();
    // The panel goes last, as the steps above still read its `minigameId`.
    Owner().Remove();
}

}  // namespace snug
