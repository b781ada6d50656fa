/*
 * Fills rows that show a player and lead to that player's house. Both Load methods go through
 * LoadPlayer, which keeps the entry for OnVisit and turns the visit button off on the player's own
 * row.
 */
#include "ui/social/neighbour_row.h"

#include "backend/tarn_engine.h"
#include "platform/core/registry.h"
#include "ui/ui_manager.h"

namespace snug {

SNUG_COMPONENT(NeighbourRow, Component, SNUG_FIELDS(userProfilePanel, visitButton),
               SNUG_MESSAGES(OnVisit));
SNUG_COMPONENT(LeaderUI, NeighbourRow, SNUG_FIELDS(rankIcons, score, highlightColor));
SNUG_COMPONENT(VisiterUI, NeighbourRow, SNUG_FIELDS(emotionTexts));

void NeighbourRow::OnVisit() {
    PlayTapSound();
    UIManager::instance->OnFriendHouse(leaderBoardItem.user_id);
}

bool NeighbourRow::LoadPlayer(const LeaderBoardItem& data) {
    leaderBoardItem = data;
    userProfilePanel->Load(data.GetPlayerInfo<PlayerInfo>());
    const bool isOwn = data.user_id == TarnEngine::instance->GetUser()->id;
    SetAvailable(*visitButton, !isOwn);
    return isOwn;
}

void LeaderUI::Load(const LeaderBoardItem& data) {
    if (LoadPlayer(data)) {
        Get<Image>()->color = highlightColor;
    }
    score->text = std::to_string(data.score);
    OffAllIcon();
    if (data.rank >= 1) {
        // Ranks beyond the badges share the last one: with 4 badges, rank 2 takes index 1 and rank
        // 9 index 3. A rank below 1 shows none.
        Object& badge = *rankIcons[std::min<size_t>(data.rank, rankIcons.size()) - 1];
        badge.SetActive(true);
        badge.GetInChildren<Text>()->text = std::to_string(data.rank);
    }
}

void LeaderUI::OffAllIcon() {
    for (const Ref<Object>& badge : rankIcons) {
        badge->SetActive(false);
    }
}

void VisiterUI::Load(const LeaderBoardItem& data) {
    LoadPlayer(data);
    // A negative exp would make pow and sqrt give NaN. The tallies are worked out from exp alone:
    // 900 gives 390, 100 and 6.
    const int exp = std::max(0, userProfilePanel->playerInfo.value_or(PlayerInfo()).exp);
    const double tallies[] = {std::pow(exp, 1.2) / 9, std::floor(exp / 9.0), std::sqrt(exp) / 5};
    for (size_t i = 0; i < std::size(tallies); ++i) {
        emotionTexts.at(i)->text = std::to_string(std::llround(tallies[i]));
    }
}

}  // namespace snug
