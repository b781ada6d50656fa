#pragma once

#include <vector>

#include "recipe.h"

namespace snug {

// Whether a voice can sing this letter.
bool IsVowel(char letter);

// One note with its release, as mono samples that begin and end in silence.
std::vector<float> RenderNote(const Instrument& instrument, const Note& note, Dice& dice);

}  // namespace snug
