/*
 * Fills the board of one minigame from the server or from the GameManager's cache. Load chooses by
 * whether the cache needs a reload, and both ways end in Show, which hands each entry to LoadItem
 * and then hides the loading panel. Entries from the server go into the cache before they are
 * shown.
 */
#include "ui/social/leader_board_panel.h"

#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "platform/core/registry.h"
#include "platform/widgets/rect.h"

namespace snug {

SNUG_COMPONENT(LeaderBoardPanel, PopupPanel,
               SNUG_FIELDS(anchor, rowPrefab, myLeaderUI, loadingPanel, emptyNote));

namespace {

constexpr int kRows = 50;

}  // namespace

void LeaderBoardPanel::Load(int id) {
    leaderBoardName = "Game" + std::to_string(id);
    if (GameManager::instance->IsLeadBoardReload(leaderBoardName)) {
        LoadServerData();
    } else {
        LoadLocalData();
    }
}

void LeaderBoardPanel::OnCreated() {
    myLeaderUI->Owner().SetActive(false);
    // Noted before Show can set the margin to 0, so that the room can be given back.
    _ownRowRoom = anchor->Parent()->Get<Rect>()->margin.bottom;
}

void LeaderBoardPanel::LoadServerData() {
    loadingPanel->SetActive(true);
    const auto receive = [self = Ref(this)](const std::vector<LeaderBoardItem>& entries) {
        // The answer may come after the panel has gone.
        if (self) {
            GameManager::instance->SetLeaderBoardItems(self->leaderBoardName, entries);
            self->Show(entries);
        }
    };
    // A failure shows an empty board but does not store it, so the cache keeps what it had.
    const auto fail = [self = Ref(this)] {
        if (self) {
            self->Show({});
        }
    };
    TarnEngine::instance->GetTopLeaderBoards(GameManager::instance->myPlayer.userId,
                                             leaderBoardName, SortType::Descendent, kRows, receive,
                                             fail, fail);
}

void LeaderBoardPanel::LoadLocalData() {
    const auto* cached = GameManager::instance->GetLeaderBoardItems(leaderBoardName);
    // Nothing cached counts as an empty board.
    Show(cached ? *cached : std::vector<LeaderBoardItem>());
}

void LeaderBoardPanel::Show(const std::vector<LeaderBoardItem>& entries) {
    for (const LeaderBoardItem& entry : entries) {
        LoadItem(entry);
    }
    loadingPanel->SetActive(false);
    emptyNote->SetActive(entries.empty());
    // Without the player's own row, the list reaches down to the bottom of the sheet.
    anchor->Parent()->Get<Rect>()->margin.bottom =
        myLeaderUI->Owner().IsActiveSelf() ? _ownRowRoom : 0;
}

void LeaderBoardPanel::LoadItem(const LeaderBoardItem& data) {
    if (data.user_id == GameManager::instance->myPlayer.userId) {
        myLeaderUI->Owner().SetActive(true);
        myLeaderUI->Load(data);
    } else {
        items.push_back(rowPrefab.Instantiate<LeaderUI>(anchor.Get()));
        items.back()->Load(data);
    }
}

}  // namespace snug
