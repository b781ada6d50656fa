#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace snug {

// A panel or popup that the house's buttons open, by the name that the benches and the kept
// pictures of the screens give it.
struct PanelOpening {
    const char* name;
    std::function<void()> open;
};

// Every panel and popup that the house's buttons open, with the player's first pet and item where
// one is shown, in the order a player might find them. The Shop is not among them: whoever times
// or pictures it first takes it on its own.
std::vector<PanelOpening> PanelOpenings();
// The opening of that name. Throws for a name that is not among them.
PanelOpening PanelOpeningNamed(std::string_view name);

// Whether a panel, a popup or a tab is still in front of the house.
bool IsAnyPanelOpen();

}  // namespace snug
