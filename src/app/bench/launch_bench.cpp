#include "app/bench/launch_bench.h"

#include <algorithm>
#include <functional>

#include "app/bench/bench_game.h"
#include "game/shell/tarn_manager.h"
#include "platform/gfx/window.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

constexpr int kLongestLoadFrames = 3000;
constexpr int kHouseFrames = 120;
constexpr int kShopFrames = 60;

bool IsLoading() {
    return TarnManager::instance && TarnManager::instance->IsLoadingScene();
}

}  // namespace

Json LaunchBench::Run() const {
    BenchGame game;
    Window window(Window::Options{.title = "Snuggery", .vsync = false});
    // As the game does, with no wait for work in the background between frames.
    bool settles = false;
    const auto frame = [&] {
        if (settles) {
            game.driver->Run().Settle();
        }
        const double start = Milliseconds(CLOCK_MONOTONIC);
        window.PollEvents();
        game.driver->Run().Frame(Time::kFrame, true);
        window.Present();
        return Milliseconds(CLOCK_MONOTONIC) - start;
    };
    const auto stretch = [&](const std::function<bool(int)>& goesOn) {
        std::vector<double> times;
        for (int count = 0; goesOn(count) && !Runtime::IsQuitRequested(); ++count) {
            times.push_back(frame());
        }
        Json::Array slowest;
        std::ranges::sort(times, std::greater());
        for (size_t i = 0; i < std::min(times.size(), size_t(this->slowest)); ++i) {
            slowest.emplace_back(std::round(times[i] * 10) / 10);
        }
        return Json::Object({{"frames", times.size()}, {"slowest_ms", Json(std::move(slowest))}});
    };
    const auto loads = [](int count) { return count < kLongestLoadFrames && IsLoading(); };
    Json launch = stretch(loads);
    game.driver->Do("until OnQuickLogin");
    game.driver->Do("tap OnQuickLogin");
    // The login's answers come over the network; the frames around them are what counts.
    settles = true;
    // The login panel opens over the house itself; its answer fills the house with the player's.
    Json home = stretch([](int count) { return count < kHouseFrames; });
    UIManager::instance->OnShopPanel();
    Json shop = stretch([](int count) { return count < kShopFrames; });
    return Json::Object({{"to_house", std::move(launch)},
                         {"after_login", std::move(home)},
                         {"first_shop", std::move(shop)}});
}

}  // namespace snug
