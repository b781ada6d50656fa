#pragma once

#include <time.h>

#include <filesystem>
#include <optional>

#include "app/drive/driver.h"
#include "game/player/player_enums.h"

namespace snug {

// The reading of a real clock: CLOCK_MONOTONIC, CLOCK_PROCESS_CPUTIME_ID, ...
double Milliseconds(clockid_t clock);

// The whole game on simulated time, on a data folder that goes with it.
class BenchGame {
public:
    // Returns with the first scene loaded.
    BenchGame();
    ~BenchGame();

    // Logs in, and waits until the house stands.
    void GoHome();
    // Fills the player's record up to that many pets and items, of every kind.
    static void Collect(size_t pets, size_t items, ItemState state);

    std::optional<Driver> driver;

private:
    std::filesystem::path _folder;
};

}  // namespace snug
