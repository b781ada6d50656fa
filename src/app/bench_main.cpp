#include <benchmark/benchmark.h>

#include "app/app.h"
#include "app/bench/bench_game.h"
#include "app/bench/house_bench.h"
#include "app/bench/launch_bench.h"
#include "app/bench/server_bench.h"
#include "app/command_line.h"
#include "game/manager/game_manager.h"
#include "platform/core/random.h"
#include "platform/gfx/render/rect_packer.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

constexpr int kCollectedPets = 100;
constexpr int kCollectedItems = 200;

void SavePlayer(benchmark::State& state) {
    BenchGame game;
    game.GoHome();
    BenchGame::Collect(kCollectedPets, kCollectedItems, ItemState::Have);
    for ([[maybe_unused]] auto _ : state) {
        // A save follows a change.
        GameManager::instance->AddCoin(1);
    }
}

// The first opening in a run, with its frame, which is when the cards are made and their drawings
// read.
void OpenTab(benchmark::State& state, void (UIManager::*open)()) {
    BenchGame game;
    game.GoHome();
    BenchGame::Collect(kCollectedPets, kCollectedItems, ItemState::Have);
    for ([[maybe_unused]] auto _ : state) {
        ((*UIManager::instance).*open)();
        game.driver->Frames();
    }
}

// A texture's page holding `pieces` rasters of a crowded house's sizes: one is given back, as a
// sweep does, and its room is taken again by the next.
void GiveBackAPiece(benchmark::State& state) {
    constexpr int kPageSide = 1024;
    const auto pieces = static_cast<std::size_t>(state.range(0));
    RandomStream random(1);
    RectPacker packer(kPageSide);
    std::vector<PixelRect> taken;
    for (int tries = 0; taken.size() < pieces && tries < 100'000; ++tries) {
        if (const auto rect = packer.Take(random.Int(6, 31), random.Int(6, 31))) {
            taken.push_back(*rect);
        }
    }
    if (taken.size() < pieces) {
        state.SkipWithError("the page has no room for so many pieces");
        return;
    }
    for ([[maybe_unused]] auto _ : state) {
        PixelRect& piece = taken[random.Int(0, static_cast<int>(pieces))];
        packer.Release(piece);
        piece = *packer.Take(piece.width, piece.height);
    }
}

void RegisterPacker() {
    benchmark::RegisterBenchmark("GiveBackAPiece", GiveBackAPiece)
        ->Arg(700)
        ->Arg(2000)
        ->Unit(benchmark::kMicrosecond);
}

void RegisterSave() {
    benchmark::RegisterBenchmark("SavePlayer", SavePlayer)->Unit(benchmark::kMillisecond);
}

void RegisterCollection() {
    const std::pair<const char*, void (UIManager::*)()> tabs[] = {
        {"OpenPetTab", &UIManager::OnPetPanel},
        {"OpenItemTab", &UIManager::OnItemPanel},
        {"OpenShopTab", &UIManager::OnShopPanel}};
    for (const auto& [name, open] : tabs) {
        benchmark::RegisterBenchmark(name, OpenTab, open)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(5)
            ->ReportAggregatesOnly();
    }
}

struct Suite {
    const char* name;
    const char* description;
    void (*enlist)();
};

constexpr Suite kSuites[] = {
    {"save", "Saving a player with 100 pets and 200 items", RegisterSave},
    {"collection", "Opening the tabs of such a player", RegisterCollection},
    {"packer", "Giving back a piece of a texture's page, and taking its room again",
     RegisterPacker}};

}  // namespace
}  // namespace snug

int main(int argc, char** argv) {
    snug::SetUpMemory();
    CLI::App commandLine("Times the parts of the game that have a budget.", "snuggery-bench");
    commandLine.require_subcommand(1, 0);
    for (const snug::Suite& suite : snug::kSuites) {
        commandLine.add_subcommand(suite.name, suite.description)->callback(suite.enlist);
    }
    snug::HouseBench house;
    CLI::App& houseCommand = *commandLine.add_subcommand("house", "The frames of a crowded house");
    houseCommand.add_option("--pets", house.pets, "With four items for each")
        ->check(CLI::Range(1, 2000));
    houseCommand.add_option("--frames", house.frames)->check(CLI::PositiveNumber);
    houseCommand.add_flag("!--no-draw", house.draw, "The game's logic alone, with no window");
    houseCommand.add_option("--seed", house.seed, "Of where the items stand and the pets walk");
    snug::LaunchBench launch;
    CLI::App& launchCommand = *commandLine.add_subcommand(
        "launch", "The slowest frames of the launch, of every panel and of every game");
    launchCommand.add_option("--slowest", launch.slowest, "How many frames to give of each")
        ->check(CLI::PositiveNumber);
    snug::ServerBench server;
    CLI::App& serverCommand = *commandLine.add_subcommand(
        "server", "The development backend under many players at once, fresh and with orders");
    serverCommand.add_option("--players", server.players, "Each on a connection of its own")
        ->check(CLI::Range(1, 1000));
    serverCommand.add_option("--seconds", server.seconds, "Of play on each data set")
        ->check(CLI::Range(0.1, 600.0));
    serverCommand.add_option("--orders", server.orders, "Laid down for the second data set")
        ->check(CLI::Range(0, 10'000'000));
    serverCommand
        .add_option("--cheap-players", server.cheapPlayers, "Asking the time, and no more")
        ->check(CLI::Range(1, 1000));
    serverCommand.add_option("--slow", server.slow, "Connections that send a header byte a second")
        ->check(CLI::Range(0, 5000));
    return snug::RunProgram(commandLine, argc, argv, [&] {
        if (serverCommand) {
            std::puts(server.Run().Dump().c_str());
            return 0;
        }
        if (launchCommand) {
            std::puts(launch.Run().Dump().c_str());
            return 0;
        }
        if (houseCommand) {
            std::puts(house.Run().Dump().c_str());
            return 0;
        }
        int nameOnly = 1;
        benchmark::Initialize(&nameOnly, argv);
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
}
