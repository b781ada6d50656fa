#pragma once

namespace snug {

class DevServer;

// Gives a backend a dozen made-up players, furnished from the shipped catalogue, so that someone
// who plays alone has boards to climb and houses to visit. Those that it has already are kept.
void AddSampleHouses(DevServer& server);

}  // namespace snug
