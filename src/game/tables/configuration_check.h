#pragma once

#include <string_view>

namespace snug {

// A table may have ids from 0 to one less than this.
constexpr int kMostTableRows = 10000;

// Reads a configuration holder's JSON text as the game reads the one that it downloads, and checks
// that it has every row that the game counts on (game/tables/known_rows.h), every table within its
// bounds and every reference between tables resolved. Throws a ContentError for the first fault,
// naming the table, the row and the field.
void CheckConfiguration(std::string_view holderText);

}  // namespace snug
