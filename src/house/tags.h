#pragma once

#include <string_view>

// The tags by which the things of the house know what they touch.
namespace snug {

// A pet's touch area, which covers its body, and its sensor, which lies on the floor.
constexpr std::string_view kPetTag = "Player";
constexpr std::string_view kPetSensorTag = "Pet";
// The footprint of an item.
constexpr std::string_view kEquipmentTag = "Equipment";
constexpr std::string_view kMouseTag = "Mouse";
constexpr std::string_view kWaterTag = "Water";
constexpr std::string_view kCarTag = "Car";
constexpr std::string_view kStarTag = "Star";
// Whatever startles a pet.
constexpr std::string_view kBreakTag = "Break";
// Dirt that touches one of these cleans itself up.
constexpr std::string_view kToiletTag = "Toilet";

}  // namespace snug
