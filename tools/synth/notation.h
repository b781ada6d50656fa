#pragma once

#include <string>
#include <vector>

#include "recipe.h"

// The words of a recipe: numbers, pitches, chords and rows of steps. Whatever cannot be read
// throws std::runtime_error.
namespace snug {

using Words = std::vector<std::string>;

// The grid and the harmony that the tracks of a recipe share.
struct Metre {
    double step = 0.1;
    double swing = 0;  // how much of a step every second step comes late
    int stepsPerBar = 0;
    int loopSteps = 0;
    Words chords;  // one word to a bar; "F,G" divides it evenly
};

// How a row of steps is played.
struct Phrasing {
    bool repeats = false;  // until the end of the loop
    double level = 1;
    double from = 0;    // the step at which the row begins
    double low = 48;    // chord tones lie from here upwards
    double shift = 0;   // semitones
    double spread = 0;  // random semitones either way
    double loose = 0;   // random lateness, in steps
};

Words Split(const std::string& text, char separator);
double ParseNumber(const std::string& word);

// "C4", "F#5" or "Bb2".
double ParsePitch(const std::string& word);

// The notes of a row of steps such as "C5 - E5>G5*0.5 . | 1 5 c c".
std::vector<Note> ParseSteps(const Words& row, const Metre& metre, const Phrasing& phrasing);

}  // namespace snug
