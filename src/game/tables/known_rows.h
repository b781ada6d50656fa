#pragma once

// The rows that the game looks up by number, whatever its configuration. A configuration that lacks
// one is not published, since every game that loaded it would miss that row.
namespace snug::KnownRows {

// Items
constexpr int kStartRoom = 17;
constexpr int kStartMedicineBox = 64;
// A new player's room, food bowl, water bowl, ball, name board, gate, toilet, bath, bed and broom.
constexpr int kStartItems[] = {kStartRoom, 41, 58, 77, 170, 165, 11, 2, 4, 16};

// Pets
constexpr int kStartPet = 0;

// Dialogs: the loading tips.
constexpr int kFirstTip = 165;
constexpr int kLastTip = 185;

}  // namespace snug::KnownRows
