#pragma once

#include <vector>

#include "platform/core/template.h"
#include "platform/widgets/scroll_view.h"
#include "ui/common/panel.h"
#include "ui/rewards/achivement_ui.h"

namespace snug {

// The achievements tab: today's quests, then the achievements.
class AchivementPanel final : public TabPanel {
public:
    Ref<Object> anchor;
    Template achivementPrefab;
    Template questPrefab;
    Ref<ScrollView> scrollRect;
    std::vector<Ref<AchivementUI>> items;
    // The last row that is ready to collect, at which the list opens.
    size_t scrollItem = 0;

    void Load() override;
    void ReLoad() override;
    void LoadQuest(const std::shared_ptr<PlayerQuest>& data);
    void LoadItem(const std::shared_ptr<PlayerAchivement>& data);

private:
    template <class Record>
    void AddRow(const Template& row, const std::shared_ptr<Record>& data);
};

}  // namespace snug
