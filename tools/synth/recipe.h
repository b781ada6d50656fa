#pragma once

#include <string>
#include <vector>

// What the recipe files describe; docs/sound.md explains the notation. Times are in seconds and
// pitches in semitones, with middle C at 60.
namespace snug {

constexpr int kSampleRate = 44100;
constexpr int kOctave = 12;

// One sine wave of an instrument's tone.
struct Partial {
    double ratio = 1;  // to the note's frequency
    double level = 1;
    double decay = 0;  // time to fall to about a third; 0 holds
};

// A band of noise that follows the note's pitch.
struct NoiseBand {
    double level = 0;
    double sharpness = 1;  // the filter's Q
    double ratio = 1;
    double decay = 0;
};

struct Wobble {
    double rate = 0;
    double depth = 0;
};

struct Instrument {
    std::vector<Partial> partials;
    NoiseBand noise;
    double attack = 0.004;
    double decay = 0;
    double release = 0.05;
    Wobble vibrato;
    Wobble tremolo;
    double bend = 0;  // semitones off at the start of a note
    double bendTime = 0;
    double throat = 0;  // scales the vowels' formants; 0 for an instrument that is no voice
};

struct Note {
    double start = 0;
    double length = 0;
    double level = 1;
    std::vector<double> pitches;  // glided through evenly
    std::string vowels = "a";     // likewise
};

struct Track {
    Instrument instrument;
    std::vector<Note> notes;
    double pan = 0;  // -1 is left, 1 right
};

// Everything needed to render one file.
struct Recipe {
    std::string name;
    bool isMusic = false;
    double loopLength = 0;  // 0 for a sound that plays once
    double room = 0.08;     // how much reverberation
    double gain = 0;        // decibels from the common loudness
    std::vector<Track> tracks;
};

// A repeatable stream of numbers from -1 to 1, so that a recipe always renders the same file.
class Dice {
public:
    explicit Dice(unsigned seed) : _state(seed * 2654435761U + 1) {}

    double Roll() {
        _state = _state * 1664525U + 1013904223U;
        return _state / 2147483648.0 - 1;
    }

private:
    unsigned _state;
};

}  // namespace snug
