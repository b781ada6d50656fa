#pragma once

#include <vector>

#include "platform/core/template.h"
#include "ui/common/panel.h"
#include "ui/social/neighbour_row.h"

namespace snug {

// The players of about the same level, and the day's reward for visiting enough of their houses.
class VisitorPanel final : public PopupPanel {
public:
    Ref<Object> anchor;
    Template rowPrefab;
    Ref<Button> collect;
    Ref<Text> remainTime;
    Ref<Text> visitNumber;
    Ref<Object> loadingPanel;
    // Shown when the list has no rows.
    Ref<Object> emptyNote;
    std::vector<Ref<VisiterUI>> visiterUIs;

    void Load();
    void CheckButton();
    void LoadVisitorUI(const LeaderBoardItem& data);
    void OnCollect();

    void OnFrame() override;

private:
    void Show(const std::vector<LeaderBoardItem>& entries);
};

}  // namespace snug
