#include "app/bench/launch_bench.h"

#include <fmt/core.h>

#include <algorithm>
#include <functional>

#include "app/bench/bench_game.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "platform/core/scene.h"
#include "platform/gfx/window.h"
#include "ui/lobby/game_panel.h"
#include "ui/panel_openings.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

constexpr int kLongestLoadFrames = 3000;
constexpr int kHouseFrames = 120;
constexpr int kShopFrames = 60;
// From the tap that opens a panel: its making, its sliding in and its first pixels all fall here.
constexpr int kPanelFrames = 60;
// From the loading bar going: a game's guide and first moves.
constexpr int kGameFrames = 120;
// For a panel on its way out, untimed; a second step back follows if it is still there.
constexpr int kClosingFrames = 60;
constexpr int kStepsBack = 3;

bool IsLoading() {
    return TarnManager::instance && TarnManager::instance->IsLoadingScene();
}

UIManager& Ui() {
    return *UIManager::instance;
}

}  // namespace

Json LaunchBench::Run() const {
    BenchGame game;
    Window window(Window::Options{.title = "Snuggery", .vsync = false});
    // As the game does, with no wait for work in the background between frames.
    bool settles = false;
    // A tap's work falls in its frame, as the pointer's events come first in one.
    std::function<void()> tap;
    const auto frame = [&] {
        if (settles) {
            game.driver->Run().Settle();
        }
        const double start = Milliseconds(CLOCK_MONOTONIC);
        window.PollEvents();
        if (tap) {
            std::exchange(tap, nullptr)();
        }
        game.driver->Run().Frame(Time::kFrame, true);
        window.Present();
        return Milliseconds(CLOCK_MONOTONIC) - start;
    };
    double slowestAtAll = 0;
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
    const auto frames = [](int limit) { return [limit](int count) { return count < limit; }; };
    const auto loads = [](int count) { return count < kLongestLoadFrames && IsLoading(); };
    // The frames after a tap, and the slowest of them across every panel and game.
    const auto after = [&](std::function<void()> action, int limit) {
        tap = std::move(action);
        Json times = stretch(frames(limit));
        const Json::Array& slowest = times["slowest_ms"].AsArray();
        slowestAtAll = std::max(slowestAtAll, slowest.empty() ? 0 : slowest[0].AsDouble());
        return times;
    };
    const auto loading = [&](std::function<void()> action, const std::string& scene) {
        settles = false;
        tap = std::move(action);
        // The tap's frame starts the loading, which then runs as long as it lasts.
        Json times = stretch([&](int count) { return count == 0 || loads(count); });
        settles = true;
        if (Scene::Name() != scene) {
            throw std::runtime_error(fmt::format("The bench did not reach {}", scene));
        }
        return times;
    };
    const auto closeAll = [&](const char* name) {
        for (int step = 0; step < kStepsBack && IsAnyPanelOpen(); ++step) {
            Ui().StepBack();
            game.driver->Frames(kClosingFrames);
        }
        if (IsAnyPanelOpen()) {
            throw std::runtime_error(fmt::format("The bench cannot close the {} panel", name));
        }
    };

    Json launch = stretch(loads);
    game.driver->Do("until OnQuickLogin");
    game.driver->Do("tap OnQuickLogin");
    // The login's answers come over the network; the frames around them are what counts.
    settles = true;
    // The login panel opens over the house itself; its answer fills the house with the player's.
    Json home = stretch(frames(kHouseFrames));
    Json shop = after([] { Ui().OnShopPanel(); }, kShopFrames);
    closeAll("shop");

    Json panels = Json::Object();
    for (const PanelOpening& opening : PanelOpenings()) {
        panels.Set(opening.name, after(opening.open, kPanelFrames));
        closeAll(opening.name);
    }
    Json games = Json::Object();
    for (int id = 0; id < GamePanel::kGames; ++id) {
        const std::string name = fmt::format("Minigame{}", id);
        Json loadingGame = loading([id] { Ui().OnMinigame(id); }, name);
        Json first = after(nullptr, kGameFrames);
        Json backHome = loading([] { Ui().OnHome(); }, "House");
        games.Set(name, Json::Object({{"loading", std::move(loadingGame)},
                                      {"first", std::move(first)},
                                      {"home", std::move(backHome)}}));
    }
    return Json::Object({{"to_house", std::move(launch)},
                         {"after_login", std::move(home)},
                         {"first_shop", std::move(shop)},
                         {"panels", std::move(panels)},
                         {"games", std::move(games)},
                         {"slowest_first_frame_ms", slowestAtAll}});
}

}  // namespace snug
