/*
 * Shows one stat as either a text or a bar and, once Follow has been given a pet, refills the bar
 * from that pet in each frame.
 */
#include "ui/cards/stat_box_ui.h"

#include "game/manager/game_manager.h"
#include "game/shell/asset_manager.h"
#include "model/util/text.h"
#include "platform/core/registry.h"
#include "ui/common/optional_parts.h"

namespace snug {
namespace {

constexpr float kFullBar = 100;

}  // namespace

SNUG_COMPONENT(StatBoxUI, Component, SNUG_FIELDS(statName, progress, statIcon, statValue));

void StatBoxUI::Load(const Stat& stat, bool isValue, bool isAdd) {
    _type = stat.statValueType;
    statName->text = GameManager::GetStatTypeText(_type);
    statIcon->drawing = AssetManager::GetStatIcon(_type);
    statValue->text = (isAdd ? "+ " : "") + FloatToText(stat.value);
    SetShown(statValue, isValue);
    progress->Owner().Parent()->SetActive(!isValue);
    ShowBar(stat.value);
}

void StatBoxUI::OnFrame() {
    // Without a pet, as for an item's stats, the bar stays as Load filled it.
    if (_pet) {
        ShowBar(_pet->stats.GetValue(_type));
    }
}

void StatBoxUI::ShowBar(float value) {
    // A value of 45 fills 0.45 of the bar.
    progress->fillAmount = value / kFullBar;
}

}  // namespace snug
