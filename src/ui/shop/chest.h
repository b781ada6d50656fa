#pragma once

#include <vector>

#include "game/player/progress.h"
#include "game/tables/catalogue_enums.h"

namespace snug {

// Two items and then two pets of that rarity, drawn at random; fewer when the tables have none.
std::vector<CardFrameData> DrawChest(RareType rarity);

// What the player's next chest of that rarity holds. It depends only on the day and on how many
// have been bought, so that a preview tells the truth.
std::vector<CardFrameData> NextChest(RareType rarity);

// Gives the player the pet of each pet card, and the item of every other.
void GrantCards(const std::vector<CardFrameData>& cards);

}  // namespace snug
