/*
 * Load starts one routine that carries the icon through its whole life: ease to a random spot
 * nearby, pause, ease to the matching counter, then remove its own object. Both flights share
 * Approach, which steers towards whatever target holds.
 */
#include "ui/home/coin_collector_ui.h"

#include "game/shell/asset_manager.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "ui/home/home_ui.h"

namespace snug {

SNUG_COMPONENT(CoinCollectorUI, Component, SNUG_FIELDS(coinIcon));

namespace {

constexpr int kScatter = 50;
constexpr float kScatterEase = 5;
constexpr float kScatterReach = 5;
constexpr Range kPauseSeconds{0.1f, 0.5f};
constexpr float kFlightEase = 3;
constexpr float kFlightReach = 15;

}  // namespace

void CoinCollectorUI::Load(PriceType type) {
    priceType = type;
    if (type == PriceType::Coin || type == PriceType::Diamond) {
        coinIcon->drawing = AssetManager::instance->GetPriceIcon(type);
    }
    Start(Pick());
}

Routine CoinCollectorUI::Pick() {
    target = Position();
    target.x += float(Random::Int(-kScatter, kScatter));
    target.y += float(Random::Int(-kScatter, kScatter));
    co_await Approach(kScatterEase, kScatterReach);
    co_await Seconds{Random::Real(kPauseSeconds)};
    // The home screen is looked up only after the pause, and without it the icon is removed where
    // it lies.
    if (const Ref<HomeUI> home = HomeUI::instance; home && home->userProfilePanel) {
        if (priceType == PriceType::Coin || priceType == PriceType::Diamond) {
            target =
                (priceType == PriceType::Coin ? home->coinIcon : home->diamondIcon)->Position();
        }
        co_await Approach(kFlightEase, kFlightReach);
    }
    Owner().Remove();
}

Routine CoinCollectorUI::Approach(float ease, float closeEnough) {
    while (Distance(Position(), target) > closeEnough) {
        // Each frame covers a share of what remains: at ease 5 and 0.02 seconds, a tenth. The
        // steps keep shrinking, hence the loop's reach.
        SetPosition(Lerp(Vec2(Position()), target, ease * Time::RealDelta()));
        co_await NextFrame{};
    }
}

}  // namespace snug
