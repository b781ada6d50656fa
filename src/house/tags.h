#pragma once

#include <string_view>

// The tags by which the things of the house know what they touch.
namespace snug {

// A pet's touch area, which covers its body.
constexpr std::string_view kPetTag = "Player";
// Dirt that touches one of these cleans itself up.
constexpr std::string_view kToiletTag = "Toilet";

}  // namespace snug
