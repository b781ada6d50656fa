#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/command_line.h"
#include "app/drive/driver.h"
#include "app/settings.h"
#include "game/manager/game_manager.h"
#include "game/tables/data_holder.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

constexpr int kCollectedPets = 100;
constexpr int kCollectedItems = 200;

// The whole game without a window, logged in and at home, on a data folder that goes with it.
class BenchGame {
public:
    BenchGame() {
        AppOptions options;
        options.runtime.dataFolder = _folder;
        options.runtime.settings = ReadSettings();
        options.runtime.seed = 1;
        Clock::Simulate(Clock::Now());
        driver.emplace(options, Vec2(1280, 720));
        driver->Do("tap OnQuickLogin");
        driver->Play(5);
    }

    ~BenchGame() {
        driver.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    std::optional<Driver> driver;

private:
    std::filesystem::path _folder =
        std::filesystem::temp_directory_path() / fmt::format("snuggery-bench-{}", getpid());
};

// Gives the player a large collection of every kind, put away.
void Collect(PlayerData& player) {
    const std::vector<int> pets = DataHolder::Pets()->AvailableIds();
    while (player.petDatas.size() < kCollectedPets) {
        const int id = pets.at(player.petDatas.size() % pets.size());
        PlayerPet& pet = *player.petDatas.emplace_back(std::make_shared<PlayerPet>(id));
        pet.realId = ++player.realPetId;
        pet.petName = DataHolder::Pet(id)->GetName(0);
        pet.itemState = ItemState::Have;
    }
    const std::vector<int> items =
        DataHolder::Items()->AvailableIds([](const Item& row) { return !row.consume; });
    while (player.items.size() < kCollectedItems) {
        const int id = items.at(player.items.size() % items.size());
        PlayerItem& item =
            *player.items.emplace_back(std::make_shared<PlayerItem>(id, 1, ItemState::Have));
        item.realId = ++player.realItemId;
        item.position = {Random::Real(-50, 50), Random::Real(-26, 0), Random::Real(-260, 0)};
    }
}

void SavePlayer(benchmark::State& state) {
    const BenchGame game;
    Collect(GameManager::instance->myPlayer);
    for ([[maybe_unused]] auto _ : state) {
        // A save follows a change.
        GameManager::instance->AddCoin(1);
    }
}

// The first opening in a run, with its frame, which is when the cards are made and their drawings
// read.
void OpenTab(benchmark::State& state, void (UIManager::*open)()) {
    BenchGame game;
    Collect(GameManager::instance->myPlayer);
    for ([[maybe_unused]] auto _ : state) {
        ((*UIManager::instance).*open)();
        game.driver->Frames();
    }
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
    {"collection", "Opening the tabs of such a player", RegisterCollection}};

}  // namespace
}  // namespace snug

int main(int argc, char** argv) {
    CLI::App commandLine("Times the parts of the game that have a budget.", "snuggery-bench");
    commandLine.require_subcommand(1, 0);
    for (const snug::Suite& suite : snug::kSuites) {
        commandLine.add_subcommand(suite.name, suite.description)->callback(suite.enlist);
    }
    return snug::RunProgram(commandLine, argc, argv, [&] {
        int nameOnly = 1;
        benchmark::Initialize(&nameOnly, argv);
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
}
