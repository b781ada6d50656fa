/*
 * Builds one list out of the player's quests and achievements, and opens it at the last row that
 * can be collected. A reload refreshes the rows in place, so it neither adds any nor moves the
 * list.
 */
#include "ui/rewards/achivement_panel.h"

#include "game/manager/game_manager.h"
#include "game/tables/data_holder.h"
#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(AchivementPanel, TabPanel,
               SNUG_FIELDS(anchor, achivementPrefab, questPrefab, scrollRect));

void AchivementPanel::Load() {
    const PlayerData& player = GameManager::instance->myPlayer;
    for (const auto& quest : player.playerQuests) {
        LoadQuest(quest);
    }
    for (const auto& entry : player.playerAchivements) {
        // Entries without an available table row are skipped, so an index into items is not an
        // index into the player's achievements.
        if (const auto row = DataHolder::Achivement(entry->achivementId); row && row->isAvailable) {
            LoadItem(entry);
        }
    }
    if (scrollItem > 0) {
        // Row 3 of 12 gives 1 - 3 / 12 = 0.75. An index of 0 also means that nothing was ready,
        // and leaves the list where it is.
        scrollRect->SetNormalizedPosition(1 - float(scrollItem) / float(items.size()));
        scrollRect->ScrollTo(items[scrollItem]->Owner());
    }
}

void AchivementPanel::ReLoad() {
    for (const Ref<AchivementUI>& row : items) {
        row->ReLoad();
    }
}

void AchivementPanel::LoadQuest(const std::shared_ptr<PlayerQuest>& data) {
    AddRow(questPrefab, data);
}

void AchivementPanel::LoadItem(const std::shared_ptr<PlayerAchivement>& data) {
    AddRow(achivementPrefab, data);
}

template <class Record>
void AchivementPanel::AddRow(const Template& row, const std::shared_ptr<Record>& data) {
    items.push_back(row.Instantiate<AchivementUI>(anchor.Get()));
    items.back()->Load(data);
    // Read after Load, which sets the button's state. Each later ready row replaces the one
    // before.
    if (items.back()->collect->interactable) {
        scrollItem = items.size() - 1;
    }
}

}  // namespace snug
