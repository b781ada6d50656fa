/*
 * Turns one note into samples in two stages. RenderNote first takes a reading of pitch, level and
 * vowel every kBlock samples, from the start of the note to just past its release. The partials
 * and the noise band then run over these shared readings and add their sound to one buffer. Both
 * slide their level from one reading to the next, so the sound changes smoothly although the
 * envelopes are worked out once per block. The first and last readings have level 0.
 */
#include "note_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <string_view>

namespace snug {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kBlock = 32;               // samples between two readings of pitch and level
constexpr double kShortestEdge = 0.002;  // anything quicker is heard as a click
constexpr double kSoftenAbove = 6000;    // hertz
constexpr double kHighestTone = 12000;
constexpr double kInaudible = 1e-4;

using Formants = std::array<double, 3>;
constexpr std::string_view kVowels = "aeioum";
// Rows stand in the order of the letters in kVowels, and MomentAt finds a row by the letter's
// position there, so a new vowel must go in at the same place in both.
constexpr std::array<Formants, kVowels.size()> kFormants = {{
    {800, 1250, 2700},
    {520, 1850, 2600},
    {320, 2300, 3000},
    {500, 850, 2600},
    {330, 700, 2400},
    {250, 400, 1200},
}};
constexpr Formants kFormantLevels = {1, 0.7, 0.25};
constexpr Formants kFormantWidths = {130, 160, 220};
constexpr double kFormantFloor = 0.02;

// Rises from 0 to 1 with no corner at either end.
double Ease(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

double Decay(double time, double decay) {
    return decay > 0 ? std::exp(-time / decay) : 1;
}

// The value `progress` (0 to 1) of the way along `count` evenly spaced points.
template <typename Point>
double Along(size_t count, double progress, Point point) {
    // `count` must be at least 1. For points 60, 64 and 67, a progress of 0.25 gives position 0.5,
    // halfway along the first stretch, and so 62. During the release progress exceeds 1 and is
    // held there, which keeps the last point.
    const double position = std::min(progress, 1.0) * static_cast<double>(count - 1);
    const auto index = static_cast<size_t>(position);
    return std::lerp(point(index), point(std::min(index + 1, count - 1)),
                     Ease(position - static_cast<double>(index)));
}

// How a note stands at one instant.
struct Moment {
    double time = 0;
    double frequency = 0;
    double level = 0;
    Formants formants{};
};

Moment MomentAt(const Instrument& instrument, const Note& note, double time) {
    const double progress = time / note.length;
    double pitch = Along(note.pitches.size(), progress, [&](size_t i) { return note.pitches[i]; });
    pitch += instrument.bend * Decay(time, instrument.bendTime);
    pitch += instrument.vibrato.depth * std::sin(2 * kPi * instrument.vibrato.rate * time);

    const double rise = Ease(time / std::max(instrument.attack, kShortestEdge));
    // Ease clamps, so this stays 1 until the note's length has passed and then falls to 0 over the
    // release.
    const double fall =
        Ease(1 - (time - note.length) / std::max(instrument.release, kShortestEdge));
    // The squared sine starts at 0 and is back there after 1 / rate seconds, so `rate` counts
    // whole dips per second.
    const double dip = std::pow(std::sin(kPi * instrument.tremolo.rate * time), 2);

    Moment moment;
    moment.time = time;
    moment.frequency = 440 * std::exp2((pitch - 69) / kOctave);
    moment.level = note.level * rise * fall * Decay(time, instrument.decay) *
                   (1 - instrument.tremolo.depth * dip);
    // Vowels are looked up for a voice only; otherwise the formants stay 0 and LevelOf ignores
    // them. Letters must satisfy IsVowel, since a failed find would index outside the table.
    for (size_t f = 0; instrument.throat > 0 && f < moment.formants.size(); ++f) {
        moment.formants[f] = Along(note.vowels.size(), progress, [&](size_t i) {
            return kFormants[kVowels.find(note.vowels[i])][f];
        });
    }
    return moment;
}

double Resonance(const Formants& formants, double frequency) {
    double gain = kFormantFloor;
    for (size_t f = 0; f < formants.size(); ++f) {
        // A formant adds its full level at its centre and half of that one width away.
        const double distance = (frequency - formants[f]) / kFormantWidths[f];
        gain += kFormantLevels[f] / (1 + distance * distance);
    }
    return gain;
}

double LevelOf(const Partial& partial, const Instrument& instrument, const Moment& moment) {
    const double frequency = moment.frequency * partial.ratio;
    // This is 1 up to 6000 Hz, 0.5 at 9000 and 0 from 12000 on, so no partial reaches half the
    // sample rate, where it would fold back as a false tone.
    const double softening = Ease((kHighestTone - frequency) / (kHighestTone - kSoftenAbove));
    // Dividing the frequency by the throat has the effect of stretching the formants: with 1.2,
    // the peak at 800 Hz is met at 960.
    const double resonance =
        instrument.throat > 0 ? Resonance(moment.formants, frequency / instrument.throat) : 1;
    return moment.level * partial.level * Decay(moment.time, partial.decay) * softening * resonance;
}

void AddPartial(const Partial& partial, const Instrument& instrument,
                const std::vector<Moment>& moments, std::vector<float>& samples) {
    // Staggered phases keep a rich tone from piling up into one spike in every period.
    std::complex<double> phase = std::polar(1.0, partial.ratio * partial.ratio);
    double from = 0;
    for (size_t block = 0; block + 1 < moments.size(); ++block) {
        const double to = LevelOf(partial, instrument, moments[block + 1]);
        // A skipped block leaves the phase where it was, which goes unheard because the level is
        // at most kInaudible at both of its ends.
        if (std::max(from, to) > kInaudible) {
            const double frequency = moments[block].frequency * partial.ratio;
            // Multiplying by this turn moves the phase on by one sample without calling a sine.
            // The frequency is fixed within a block, but the phase carries over, so the wave has
            // no jump where the pitch changes.
            const std::complex<double> turn = std::polar(1.0, 2 * kPi * frequency / kSampleRate);
            for (int i = 0; i < kBlock; ++i) {
                const double level = from + (to - from) * i / kBlock;
                samples[block * kBlock + i] += static_cast<float>(level * phase.imag());
                phase *= turn;
            }
        }
        from = to;
    }
}

// A state-variable band-pass, which stays stable while its centre moves.
class BandPass {
public:
    void Tune(double frequency, double sharpness) {
        // The tangent puts the centre exactly at `frequency`, which must stay below half the
        // sample rate.
        _gain = std::tan(kPi * frequency / kSampleRate);
        _damping = 1 / sharpness;
    }

    double Filter(double input) {
        const double band = (_band + _gain * (input - _low)) / (1 + _gain * (_gain + _damping));
        _band = 2 * band - _band;
        _low += 2 * _gain * band;
        // The damping scales the peak to a gain of 1 whatever the sharpness.
        return band * _damping;
    }

private:
    double _gain = 0;
    double _damping = 1;
    double _band = 0;
    double _low = 0;
};

void AddNoise(const NoiseBand& noise, const std::vector<Moment>& moments, Dice& dice,
              std::vector<float>& samples) {
    // Two filters in a row make the sides of the band steeper. They keep their state from block to
    // block and are merely retuned.
    std::array<BandPass, 2> filters;
    double from = 0;
    for (size_t block = 0; block + 1 < moments.size(); ++block) {
        const Moment& next = moments[block + 1];
        const double centre = std::min(next.frequency * noise.ratio, kHighestTone);
        for (BandPass& filter : filters) {
            filter.Tune(centre, noise.sharpness);
        }
        // A narrow band lets less through; make up for it, so that `level` means what it says.
        const double makeUp = std::sqrt(kSampleRate * noise.sharpness / centre);
        const double to = next.level * noise.level * Decay(next.time, noise.decay) * makeUp;
        // Quiet blocks are not skipped here, so the count of rolls depends on the note's duration
        // alone and not on its level.
        for (int i = 0; i < kBlock; ++i) {
            const double band = filters[1].Filter(filters[0].Filter(dice.Roll()));
            samples[block * kBlock + i] +=
                static_cast<float>((from + (to - from) * i / kBlock) * band);
        }
        from = to;
    }
}

}  // namespace

bool IsVowel(char letter) {
    return kVowels.find(letter) != std::string_view::npos;
}

std::vector<float> RenderNote(const Instrument& instrument, const Note& note, Dice& dice) {
    const double length = note.length + std::max(instrument.release, kShortestEdge);
    // Rounds up past the end: 0.55 seconds are 24255 samples, or 757.97 blocks, so 758 are made
    // from 759 readings. The last reading thus falls after the release, at level 0.
    const int blocks = static_cast<int>(length * kSampleRate / kBlock) + 1;
    std::vector<Moment> moments;
    for (int block = 0; block <= blocks; ++block) {
        moments.push_back(MomentAt(instrument, note, 1.0 * block * kBlock / kSampleRate));
    }
    std::vector<float> samples(blocks * kBlock);
    for (const Partial& partial : instrument.partials) {
        AddPartial(partial, instrument, moments, samples);
    }
    if (instrument.noise.level > 0) {
        AddNoise(instrument.noise, moments, dice, samples);
    }
    return samples;
}

}  // namespace snug
