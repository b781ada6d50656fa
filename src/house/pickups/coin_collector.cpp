/*
 * Shows the visits against their goal and the time left, and lights the glow once the goal is met.
 * Nothing is read until both managers have loaded; after that OnFrame() refreshes the box at
 * intervals, and a press opens the visitor panel.
 */
#include "house/pickups/coin_collector.h"

#include <fmt/core.h>

#include "game/links/screens_link.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "house/interval.h"
#include "model/util/utils.h"
#include "platform/core/registry.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text.h"

namespace snug {
namespace {

int Visits() {
    return static_cast<int>(GameManager::instance->myPlayer.playerVisitor.visitors.size());
}

int VisitGoal() {
    return GameManager::instance->GetDataConfiguration().maxVisit;
}

}  // namespace

SNUG_COMPONENT(CoinCollector, Component, SNUG_FIELDS(visitText, timeRemain, glow, collectButton),
               SNUG_MESSAGES(OnCollect));

void CoinCollector::OnCreated() {
    visitText->text.clear();
    timeRemain->text.clear();
    glow->SetActive(false);
}

Routine CoinCollector::AwaitPlayer() {
    while (!GameManager::instance->isLoad || !TarnManager::instance->isLoad) {
        co_await NextFrame{};
    }
    Refresh();
    // Set last, as it is what lets OnFrame() refresh; earlier, that could read player data that is
    // not loaded.
    isLoad = true;
}

void CoinCollector::OnFrame() {
    if (isLoad && HasElapsed(_time, 1)) {
        Refresh();
    }
}

void CoinCollector::Refresh() {
    timeRemain->text = Utils::GetTimeRemain();
    visitText->text = fmt::format("{}/{}", Visits(), VisitGoal());
    CheckCollect();
}

void CoinCollector::CheckCollect() {
    // With a goal of 5 it lights at 5 and stays lit at 7.
    glow->SetActive(Visits() >= VisitGoal());
}

void CoinCollector::OnCollect() {
    TarnManager::instance->PlaySound("BubbleButton");
    if (ScreensLink::current) {
        ScreensLink::current->OnVisitorPanel();
    }
}

}  // namespace snug
