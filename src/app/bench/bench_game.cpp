/*
 * Runs the game under fixed conditions for measuring: a temporary data folder named after the
 * process id, seed 1 and a simulated clock. The constructor starts the driver, GoHome logs in
 * through its commands, and Collect then tops up the player's record, for which the game's
 * managers must exist.
 */
#include "app/bench/bench_game.h"

#include <fmt/core.h>
#include <unistd.h>

#include "app/settings.h"
#include "game/manager/game_manager.h"
#include "game/tables/data_holder.h"
#include "house/item_manager.h"

namespace snug {

double Milliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    // A reading of 2 s and 500,000,000 ns gives 2000 + 500 = 2500.
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

BenchGame::BenchGame()
    : _folder(std::filesystem::temp_directory_path() / fmt::format("snuggery-bench-{}", getpid())) {
    AppOptions options;
    options.runtime.dataFolder = _folder;
    options.runtime.settings = ReadSettings();
    options.runtime.seed = 1;
    // Set before the driver is made, so that the game starts at the simulated time.
    Clock::Simulate(DateTime::From({.year = 2026, .hour = 12}, Zone::Local).value());
    driver.emplace(options, Vec2(1280, 720));
}

BenchGame::~BenchGame() {
    // Members outlive the destructor's body, so without this the game would still be running while
    // its folder is removed.
    driver.reset();
    std::error_code ignored;
    // The error code keeps a failed removal from throwing out of a destructor.
    std::filesystem::remove_all(_folder, ignored);
}

void BenchGame::GoHome() {
    // The tap comes only after the wait for the button has succeeded.
    for (const char* command : {"until OnQuickLogin 60", "tap OnQuickLogin"}) {
        if (const Json answer = driver->Do(command); !answer["ok"].AsBool()) {
            throw std::runtime_error(fmt::format("The bench cannot go home: {}", answer.Dump()));
        }
    }
    driver->Play(10);
}

void BenchGame::Collect(size_t pets, size_t items, ItemState state) {
    PlayerData& player = GameManager::instance->myPlayer;
    const std::vector<int> petIds = DataHolder::Pets()->AvailableIds();
    while (player.petDatas.size() < pets) {
        // The current size picks the kind, so kinds take turns: from an empty record, 5 pets of 3
        // kinds use indexes 0, 1, 2, 0, 1.
        const int id = petIds.at(player.petDatas.size() % petIds.size());
        PlayerPet& pet = *player.petDatas.emplace_back(std::make_shared<PlayerPet>(id));
        // Pets of one kind share an id, so each gets its own number from the player's counter.
        pet.realId = ++player.realPetId;
        pet.petName = DataHolder::Pet(id)->GetName(0);
        pet.itemState = state;
    }
    const std::vector<int> itemIds = DataHolder::Items()->AvailableIds([](const Item& row) {
        return GameManager::IsEquipmentType(row.itemType) && !IsExclusive(row.itemType);
    });
    while (player.items.size() < items) {
        const int id = itemIds.at(player.items.size() % itemIds.size());
        PlayerItem& item = *player.items.emplace_back(std::make_shared<PlayerItem>(id, 1, state));
        item.realId = ++player.realItemId;
        item.position = ItemManager::instance->GetRandomPoint(AreaType::All);
    }
}

}  // namespace snug
