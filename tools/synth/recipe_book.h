#pragma once

#include <string>
#include <vector>

#include "recipe.h"

namespace snug {

// Reads the recipes of all these files, which share their instruments. A fault throws
// std::runtime_error, naming the file and the line.
std::vector<Recipe> ReadRecipes(const std::vector<std::string>& files);

}  // namespace snug
