#pragma once

#include "platform/core/json.h"

namespace snug {

// Times the development backend under players who each play the game's own mix of requests at
// once: on a fresh data set, and on one that already holds many transfer orders. Then the cheapest
// request, by fewer players on kept-alive connections; and newcomers' logins beside many
// connections that send their headers a byte a second. The backend runs in this process, on a
// temporary folder, and is reached over loopback.
struct ServerBench {
    int players = 50;
    double seconds = 10;
    // Laid down before the second run.
    int orders = 100'000;
    int cheapPlayers = 50;
    int slow = 2000;

    Json Run() const;
};

}  // namespace snug
