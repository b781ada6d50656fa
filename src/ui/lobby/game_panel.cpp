/*
 * Fills the lobby's tab with one row per minigame and starts the chosen one. GamePanel makes the
 * rows once in Load, and ReLoad only refreshes their texts, as a change of language does. A tap on
 * play goes through RequestPlay, which calls OnPlayConfirm at once or after payment.
 */
#include "ui/lobby/game_panel.h"

#include <fmt/format.h>

#include "game/localisation/localized_text.h"
#include "game/manager/game_manager.h"
#include "game/shell/asset_manager.h"
#include "game/tables/data_holder.h"
#include "platform/core/registry.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/lobby/plays.h"
#include "ui/ui_manager.h"

namespace snug {

namespace {
// "Stage", as the minigame itself names its stage.
constexpr int kStageText = 29;
}  // namespace

SNUG_COMPONENT(GameUI, Component,
               SNUG_FIELDS(gameName, gameDescription, levelText, playNumber, levelRequire,
                           playButton, rankButton, icon),
               SNUG_MESSAGES(OnPlay, OnRank), SNUG_MESSAGE_AS("ChangeLanguage", LoadInfo));
SNUG_COMPONENT(GamePanel, TabPanel, SNUG_FIELDS(haveAnchor, rowPrefab));

void GameUI::Load(int id) {
    gameId = id;
    icon->drawing = AssetManager::GetGameIcon(id);
    LoadInfo();
}

void GameUI::LoadInfo() {
    GameManager& game = *GameManager::instance;
    const auto row = DataHolder::Quest(gameId);
    // A configuration from the backend may list fewer games.
    Owner().SetActive(row != nullptr);
    // The hidden row stays in the panel's list, so a later LoadInfo can show it again if the game
    // has come back.
    if (!row) {
        return;
    }
    // Levels are stored from 0 and shown from 1, so level 4 reads as stage 5. The wider type keeps
    // the addition from overflowing at the largest int.
    const int64_t stage = int64_t{game.myPlayer.minigameLevels.at(gameId)} + 1;
    levelText->text = row->isLevelUp ? fmt::format("{} {}", LocalizedText(kStageText), stage) : "";
    playNumber->text = fmt::format("{}/{}", game.myPlayer.minigamePlayNumber.at(gameId),
                                   game.GetDataConfiguration().maxPlayGameNumber);
    gameName->text = row->GetName(CurrentLanguage());
    gameDescription->text = row->GetDescription(CurrentLanguage());
    SetAvailable(*playButton, true);
    SetAvailable(*rankButton, true);
    UIManager::SetMaterialNull(icon->Owner());
    levelRequire->Owner().Parent()->SetActive(false);
}

void GameUI::OnPlay() {
    RequestPlay(gameId, *this, [this] { OnPlayConfirm(); });
}

void GameUI::OnPlayConfirm() {
    // The play is counted and saved before the minigame is opened.
    CountPlay(gameId);
    GameManager::instance->SetLeaderBoardReload(BoardOfGame(gameId), true);
    UIManager::instance->OnMinigame(gameId);
    // The panel may be absent by now, as a paid play starts later than the tap.
    if (const Ref<GamePanel> panel = UIManager::instance->gamePanel) {
        panel->Close();
    }
}

void GameUI::OnRank() {
    UIManager::instance->OnLeaderBoardPanel(gameId);
}

void GamePanel::Load() {
    for (int id = 0; id < kGames; ++id) {
        LoadItem(id);
    }
}

void GamePanel::LoadItem(int id) {
    items.push_back(rowPrefab.Instantiate<GameUI>(haveAnchor.Get()));
    items.back()->Load(id);
}

void GamePanel::ReLoad() {
    for (const Ref<GameUI>& item : items) {
        item->LoadInfo();
    }
}

}  // namespace snug
