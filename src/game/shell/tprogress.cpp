/*
 * Runs the loading bar from being shown to being hidden. Showing it registers the screen cover,
 * empties the fill and, once the game's data is in, picks a tip and a pet and writes the version.
 * UpdateProgress then only sets a target, which OnFrame moves the fill towards.
 */
#include "game/shell/tprogress.h"

#include <fmt/core.h>

#include "game/localisation/localized_text.h"
#include "game/manager/game_manager.h"
#include "game/shell/asset_manager.h"
#include "game/tables/data_holder.h"
#include "game/tables/known_rows.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/gfx/overlay.h"
#include "platform/gfx/screen.h"

namespace snug {
namespace {

using KnownRows::kFirstTip;
using KnownRows::kLastTip;

constexpr int kVersionText = 603;

}  // namespace

SNUG_COMPONENT(Tprogress, Component, SNUG_FIELDS(fill, tip, icon, loadingImage, version));

void Tprogress::OnCreated() {
    for (int id = kFirstTip; id <= kLastTip; ++id) {
        tipIds.push_back(id);
    }
}

void Tprogress::OnShown() {
    const Ref<Overlay> holder = Owner().GetInParents<Overlay>();
    // Without an Overlay above the bar there is no order to give, so no cover is set.
    Screen::SetCover(holder ? std::optional(holder->order) : std::nullopt);
    progress = 0;
    fill->fillAmount = 0;
    const auto configuration = DataHolder::Instance().gameConfigurations;
    // The bar can come up before the tables are read; tip, icon and version then stay as they
    // were.
    if (GameManager::instance && GameManager::instance->isApplicationDataLoaded && configuration) {
        tip->text = LocalizedText(Random::Pick(tipIds));
        icon->drawing =
            AssetManager::GetPetIcon(Random::Int(0, DataHolder::Pets()->GetDataCount()));
        version->text =
            fmt::format("{} {}", GameManager::Dialog(kVersionText), configuration->Version);
    }
}

void Tprogress::OnHidden() {
    Screen::SetCover(std::nullopt);
}

void Tprogress::OnFrame() {
    // Each frame closes a share of the remaining gap: from 0 towards 1 with a delta of 0.1, the
    // fill goes to 0.1, then 0.19.
    fill->fillAmount = Lerp(fill->fillAmount, progress, Time::Delta());
}

}  // namespace snug
