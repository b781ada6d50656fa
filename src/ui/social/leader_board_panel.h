#pragma once

#include <vector>

#include "platform/core/template.h"
#include "ui/common/panel.h"
#include "ui/social/neighbour_row.h"

namespace snug {

// The best players of one minigame.
class LeaderBoardPanel final : public PopupPanel {
public:
    Ref<Object> anchor;
    Template rowPrefab;
    // The player's own entry, which stays in view below the list.
    Ref<LeaderUI> myLeaderUI;
    Ref<Object> loadingPanel;
    // Shown when the list has no rows.
    Ref<Object> emptyNote;
    std::vector<Ref<LeaderUI>> items;
    std::string leaderBoardName;

    void OnCreated() override;

    // From the game's cache, unless that is out of date.
    void Load(int id);
    void LoadServerData();
    void LoadLocalData();
    void LoadItem(const LeaderBoardItem& data);

private:
    void Show(const std::vector<LeaderBoardItem>& entries);

    // The room below the list that the player's own row takes when it is shown.
    float _ownRowRoom = 0;
};

}  // namespace snug
