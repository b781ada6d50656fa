/*
 * Turns a recipe into finished stereo samples. The notes of its tracks are added into one growing
 * mix, which then gets an echo and is brought to a set loudness. A loop has its tail folded onto
 * its start before the loudness is measured, as the folding changes the sums. A sound that does
 * not loop is trimmed and faded last, when its samples have their final size.
 */
#include "mixdown.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "note_renderer.h"

namespace snug {
namespace {

// An effect is measured by its loudest moment, music over its whole length.
constexpr double kEffectLoudness = -17;  // decibels
constexpr double kMusicLoudness = -17;
constexpr double kLoudestMoment = 0.1;  // seconds
constexpr double kCeiling = 0.85;
constexpr double kSilence = 0.002;
constexpr double kFadeOut = 0.02;

constexpr double kRoomTail = 2;
// These are primes, so echoes of two lines on the left side first coincide after the product of
// their delays, 1201 * 1327 samples for the first two. The right side adds kStereoOffset to each,
// which makes the two sides differ.
constexpr std::array kEchoDelays = {1201, 1327, 1459, 1583, 1709, 1867};  // samples
constexpr std::array kDiffuserDelays = {521, 347, 193};
constexpr int kStereoOffset = 29;
// Must stay below 1, or the echoes would never die away.
constexpr float kEchoFeedback = 0.78F;
constexpr float kEchoBrightness = 0.55F;
constexpr float kDiffusion = 0.6F;

size_t Frames(double seconds) {
    // Rounds, as a product just below a whole number would otherwise lose a frame. Times must not
    // be negative: the cast would make them huge.
    return static_cast<size_t>(std::lround(seconds * kSampleRate));
}

void AddTrack(const Track& track, Dice& dice, Stereo& mix) {
    // Maps pan from -1..1 to a quarter turn, so the squares of both gains add up to 1. Pan 0 gives
    // about 0.707 on each side, and -1 gives 1 and 0.
    const double angle = (track.pan + 1) * std::numbers::pi / 4;
    const auto left = static_cast<float>(std::cos(angle));
    const auto right = static_cast<float>(std::sin(angle));
    for (const Note& note : track.notes) {
        const std::vector<float> samples = RenderNote(track.instrument, note, dice);
        const size_t start = Frames(note.start);
        mix.resize(std::max(mix.size(), start + samples.size()));
        for (size_t i = 0; i < samples.size(); ++i) {
            mix[start + i][0] += samples[i] * left;
            mix[start + i][1] += samples[i] * right;
        }
    }
}

// Parallel echoes that grow duller as they repeat, smeared by all-pass filters.
std::vector<float> Reverberate(const Stereo& mix, int side) {
    std::vector<float> wet(mix.size());
    for (const int delay : kEchoDelays) {
        std::vector<float> line(delay + side * kStereoOffset);
        float dulled = 0;
        for (size_t i = 0, at = 0; i < mix.size(); ++i, at = at + 1 < line.size() ? at + 1 : 0) {
            // The slot is read before it is overwritten, so it holds what went in one line length
            // ago. A single sample of 1 comes back as 0.55 and is stored again as 0.429.
            dulled += (line[at] - dulled) * kEchoBrightness;
            wet[i] += dulled / kEchoDelays.size();
            line[at] = mix[i][side] + dulled * kEchoFeedback;
        }
    }
    for (const int delay : kDiffuserDelays) {
        std::vector<float> line(delay + side * kStereoOffset);
        for (size_t i = 0, at = 0; i < wet.size(); ++i, at = at + 1 < line.size() ? at + 1 : 0) {
            const float fed = wet[i] + line[at] * kDiffusion;
            // Needs the old slot, so the slot is written after it. A sample of 1 gives -0.6 at
            // once and 0.64 one line length later.
            wet[i] = line[at] - fed * kDiffusion;
            line[at] = fed;
        }
    }
    return wet;
}

void AddRoom(double amount, Stereo& mix) {
    // Room for the echo to ring out after the last note.
    mix.resize(mix.size() + Frames(kRoomTail));
    for (const int side : {0, 1}) {
        const std::vector<float> wet = Reverberate(mix, side);
        for (size_t i = 0; i < mix.size(); ++i) {
            mix[i][side] += static_cast<float>(wet[i] * amount);
        }
    }
}

void WrapRound(size_t length, Stereo& mix) {
    // Frame 250 of a loop of 100 is added to frame 50. The length must not be 0. Sources lie past
    // the loop and targets within it, so nothing is added twice.
    for (size_t i = length; i < mix.size(); ++i) {
        mix[i % length][0] += mix[i][0];
        mix[i % length][1] += mix[i][1];
    }
    mix.resize(length);
}

float PeakOf(const Stereo::value_type& frame) {
    return std::max(std::abs(frame[0]), std::abs(frame[1]));
}

// The highest root mean square of any stretch of `window` frames.
double Loudness(const Stereo& mix, size_t window) {
    const auto power = [&](size_t i) {
        return (mix[i][0] * mix[i][0] + mix[i][1] * mix[i][1]) / 2;
    };
    double sum = 0;
    double highest = 0;
    for (size_t i = 0; i < mix.size(); ++i) {
        // A running sum: the newest frame comes in and the one that leaves the window goes out.
        sum += power(i) - (i >= window ? power(i - window) : 0);
        highest = std::max(highest, sum);
    }
    // Divides by the full window even if the mix is shorter, so a very short sound counts as
    // quieter.
    return std::sqrt(highest / static_cast<double>(window));
}

void Level(const Recipe& recipe, Stereo& mix) {
    const double loudness = Loudness(mix, recipe.isMusic ? mix.size() : Frames(kLoudestMoment));
    // Written as a negation so that NaN is refused as well as 0.
    if (!(loudness > 0)) {
        throw std::runtime_error("'" + recipe.name + "' makes no sound");
    }
    const double decibels = (recipe.isMusic ? kMusicLoudness : kEffectLoudness) + recipe.gain;
    const double peak = PeakOf(std::ranges::max(mix, {}, PeakOf));
    // -17 decibels is about 0.141, so a loudness of 0.05 asks for a gain of 2.82. With a peak of
    // 0.4 the ceiling allows only 2.125, and the smaller one is taken.
    const auto gain =
        static_cast<float>(std::min(std::pow(10, decibels / 20) / loudness, kCeiling / peak));
    for (auto& frame : mix) {
        frame = {frame[0] * gain, frame[1] * gain};
    }
}

void TrimTail(Stereo& mix) {
    while (!mix.empty() && PeakOf(mix.back()) < kSilence) {
        mix.pop_back();
    }
    const size_t fade = std::min(Frames(kFadeOut), mix.size());
    for (size_t i = 0; i < fade; ++i) {
        // Counts from the end: the last frame is multiplied by 0 and earlier ones by steadily
        // more.
        for (float& sample : mix[mix.size() - 1 - i]) {
            sample *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }
}

}  // namespace

Stereo MixDown(const Recipe& recipe) {
    Stereo mix;
    Dice dice(recipe.tracks.size());
    for (const Track& track : recipe.tracks) {
        AddTrack(track, dice, mix);
    }
    AddRoom(recipe.room, mix);
    const size_t loop = Frames(recipe.loopLength);
    if (loop > 0) {
        WrapRound(loop, mix);
    }
    Level(recipe, mix);
    if (loop == 0) {
        TrimTail(mix);
    }
    return mix;
}

}  // namespace snug
