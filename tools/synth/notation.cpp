/*
 * Reads the small language in which recipes write their music. ParseSteps drops the bar lines,
 * walks the grid from the row's first step to its end, and has ParseStep turn each starting word
 * into notes. Those get their pitches either by name or from the chord that sounds at that step.
 * Times, levels and random deviations are added last, from the metre and the phrasing.
 */
#include "notation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include "note_renderer.h"

namespace snug {
namespace {

struct Chord {
    int root = 0;
    std::vector<int> intervals;
};

// Takes a letter and its sharp or flat off the front of a word.
int TakePitchClass(std::string& word) {
    // A letter's place in this string is its semitone above C: C 0, D 2, E 4, F 5, G 7, A 9, B 11.
    const size_t letter =
        word.empty() ? std::string::npos : std::string("C D EF G A B").find(word[0]);
    if (letter == std::string::npos) {
        throw std::runtime_error("'" + word + "' is not a pitch");
    }
    // For a single letter word[1] is the terminating null, which std::string allows to be read.
    // The result can leave the octave: Cb gives -1 and B# gives 12.
    const int accidental = word[1] == '#' ? 1 : word[1] == 'b' ? -1 : 0;
    word.erase(0, accidental == 0 ? 1 : 2);
    return static_cast<int>(letter) + accidental;
}

// Takes a mark and what follows it off the end of a word.
std::string TakeSuffix(std::string& word, char mark, const std::string& otherwise) {
    const size_t at = word.find(mark);
    if (at == std::string::npos) {
        return otherwise;
    }
    const std::string suffix = word.substr(at + 1);
    word.erase(at);
    return suffix;
}

Chord ParseChord(const std::string& word) {
    // Each kind needs at least three intervals, as ChordTones reads the second and third.
    static const std::map<std::string, std::vector<int>> kKinds = {
        {"", {0, 4, 7}},      {"m", {0, 3, 7}},      {"sus", {0, 5, 7}},
        {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}}, {"maj7", {0, 4, 7, 11}},
    };
    // Works on a copy, so that the error can quote the whole word. Bbm7 leaves m7 here, with root
    // 10.
    std::string kind = word;
    const int root = TakePitchClass(kind);
    if (!kKinds.contains(kind)) {
        throw std::runtime_error("'" + word + "' is not a chord");
    }
    return {root, kKinds.at(kind)};
}

Chord ChordAt(const Metre& metre, int step) {
    if (metre.chords.empty()) {
        throw std::runtime_error("chord tones need a 'chords' line");
    }
    // The chords start over when the bars outnumber them. stepsPerBar must be above 0 here.
    const Words bar = Split(metre.chords[step / metre.stepsPerBar % metre.chords.size()], ',');
    // With "F,G" and 16 steps to a bar, step 7 gives 7 * 2 / 16 = 0, the F, and step 8 gives 1,
    // the G.
    return ParseChord(bar.at(step % metre.stepsPerBar * bar.size() / metre.stepsPerBar));
}

// The pitch of a class in the octave that begins at `low`.
double Fold(int pitchClass, double low) {
    // The remainder of a negative number is negative, hence the added octave. Class 0 from 53
    // gives -5, then 7, and so pitch 60.
    return low + ((pitchClass - static_cast<int>(low)) % kOctave + kOctave) % kOctave;
}

std::vector<double> ChordTones(const std::string& word, const Chord& chord, double low) {
    if (word == "c") {
        std::vector<double> pitches;
        for (const int interval : chord.intervals) {
            // Each tone is folded by itself, so the root need not be lowest: F major from 48 gives
            // 53, 57 and 48.
            pitches.push_back(Fold(chord.root + interval, low));
        }
        return pitches;
    }
    const std::map<std::string, int> degrees = {
        {"1", 0},
        {"3", chord.intervals[1]},
        {"5", chord.intervals[2]},
        {"8", kOctave},
        {"10", kOctave + chord.intervals[1]},
    };
    if (!degrees.contains(word)) {
        throw std::runtime_error("'" + word + "' is neither a pitch nor a chord tone");
    }
    // Only the root is folded and the degree is added on top, so "10" in F major from 48 gives 53
    // + 16 = 69.
    return {Fold(chord.root, low) + degrees.at(word)};
}

// The notes that one step starts, still without their times.
std::vector<Note> ParseStep(std::string word, int step, const Metre& metre, double low) {
    Note shared;
    // The level is taken off first, so it has to come last in the word: in "C5*0.5@a" the text
    // "0.5@a" would be refused as a number.
    shared.level = ParseNumber(TakeSuffix(word, '*', "1"));
    shared.vowels = TakeSuffix(word, '@', shared.vowels);
    if (shared.vowels.empty() || !std::ranges::all_of(shared.vowels, IsVowel)) {
        throw std::runtime_error("'" + shared.vowels + "' is not a row of vowels");
    }
    std::vector<Note> notes;
    // A capital starts a named pitch; anything else has to be a chord tone.
    if (!std::isupper(static_cast<unsigned char>(word[0]))) {
        for (const double pitch : ChordTones(word, ChordAt(metre, step), low)) {
            notes.emplace_back(shared).pitches = {pitch};
        }
        return notes;
    }
    // A plus separates notes that sound together, and > joins the pitches of one glide: "C4+E5>G5"
    // gives a note at 60 and one from 76 to 79.
    for (const std::string& glide : Split(word, '+')) {
        Note& note = notes.emplace_back(shared);
        for (const std::string& pitch : Split(glide, '>')) {
            note.pitches.push_back(ParsePitch(pitch));
        }
    }
    return notes;
}

// Checks the bar lines and drops them.
Words WithoutBarLines(const Words& row, int stepsPerBar) {
    Words steps;
    for (const std::string& word : row) {
        if (word != "|") {
            // With no bar length set, bar lines are dropped unchecked.
            steps.push_back(word);
        } else if (stepsPerBar > 0 && steps.size() % stepsPerBar != 0) {
            throw std::runtime_error("a bar line falls inside bar " +
                                     std::to_string(steps.size() / stepsPerBar + 1));
        }
    }
    if (steps.empty()) {
        throw std::runtime_error("a track needs steps");
    }
    return steps;
}

double TimeOf(int step, const Metre& metre) {
    // Only odd steps are moved: with a step of 0.1 and a swing of 0.3, step 3 starts at 0.33 and
    // step 4 at 0.4.
    return (step + step % 2 * metre.swing) * metre.step;
}

}  // namespace

Words Split(const std::string& text, char separator) {
    Words words;
    std::istringstream stream(text);
    for (std::string word; std::getline(stream, word, separator);) {
        // Doubled separators therefore leave no empty words.
        if (!word.empty()) {
            words.push_back(word);
        }
    }
    return words;
}

double ParseNumber(const std::string& word) {
    double value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // The whole word must be used up, so "1x" fails. from_chars also reads "inf" and "nan", which
    // the last test refuses.
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        throw std::runtime_error("'" + word + "' is not a number");
    }
    return value;
}

double ParsePitch(const std::string& word) {
    std::string octave = word;
    const int pitchClass = TakePitchClass(octave);
    if (octave.size() != 1 || octave[0] < '0' || octave[0] > '8') {
        throw std::runtime_error("'" + word + "' is not a pitch");
    }
    // C4 is 0 + 12 * 5 = 60, and Cb4 comes out as 59, the same as B3.
    return pitchClass + kOctave * (octave[0] - '0' + 1);
}

std::vector<Note> ParseSteps(const Words& row, const Metre& metre, const Phrasing& phrasing) {
    const Words steps = WithoutBarLines(row, metre.stepsPerBar);
    const int first = static_cast<int>(phrasing.from);
    // A repeating row needs a loop: with loopSteps at 0 the end is not past the start, and the
    // check below throws.
    const int end = phrasing.repeats ? metre.loopSteps : first + static_cast<int>(steps.size());
    if (first < 0 || end <= first || (metre.loopSteps > 0 && end > metre.loopSteps)) {
        throw std::runtime_error("the track does not fit in its loop");
    }
    // Counts from the row's own beginning, while chords and swing go by the step in the loop.
    const auto wordAt = [&](int step) { return steps[(step - first) % steps.size()]; };

    Dice dice(steps.size());
    std::vector<Note> notes;
    for (int step = first; step < end; ++step) {
        // A "-" was already counted into the note before it; after a rest it is just silence.
        if (wordAt(step) == "." || wordAt(step) == "-") {
            continue;
        }
        int next = step + 1;
        // A hold can run on into the next repeat of the row, but not past the end.
        while (next < end && wordAt(next) == "-") {
            ++next;
        }
        for (Note& note : ParseStep(wordAt(step), step, metre, phrasing.low)) {
            // The absolute value makes a loose note late, never early. Its length is still taken
            // from the grid.
            note.start = TimeOf(step, metre) + std::abs(dice.Roll()) * phrasing.loose * metre.step;
            note.length = TimeOf(next, metre) - TimeOf(step, metre);
            note.level *= phrasing.level;
            // Drawn once for each note, so the pitches of a glide move together and keep their
            // interval.
            const double shift = phrasing.shift + dice.Roll() * phrasing.spread;
            for (double& pitch : note.pitches) {
                pitch += shift;
            }
            notes.push_back(note);
        }
    }
    return notes;
}

}  // namespace snug
