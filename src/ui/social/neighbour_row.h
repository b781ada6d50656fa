#pragma once

#include "model/records/leaderboard.h"
#include "platform/widgets/button.h"
#include "ui/account/user_profile_panel.h"

namespace snug {

// The base of a list's row that shows another player, whose house can be visited.
class NeighbourRow : public Component {
public:
    Ref<UserProfilePanel> userProfilePanel;
    Ref<Button> visitButton;
    LeaderBoardItem leaderBoardItem;

    void OnVisit();

protected:
    // Keeps the entry and shows its player; true if that is the one who is playing.
    bool LoadPlayer(const LeaderBoardItem& data);
};

// A row of a leaderboard.
class LeaderUI final : public NeighbourRow {
public:
    // The badges of the first three ranks, and one with a Text for all the others.
    std::vector<Ref<Object>> rankIcons;
    Ref<Text> score;
    // Of the player's own row.
    Color highlightColor;

    void Load(const LeaderBoardItem& data);
    void OffAllIcon();
};

// A row of the visitors' popup.
class VisiterUI final : public NeighbourRow {
public:
    // Three tallies of how well the house is liked, which grow with its owner's experience.
    std::vector<Ref<Text>> emotionTexts;

    void Load(const LeaderBoardItem& data);
};

}  // namespace snug
