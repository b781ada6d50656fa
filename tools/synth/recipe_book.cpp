/*
 * Reads recipe files in passes: all files are first split into blocks, then the heads are checked,
 * then the instruments are built, and last the sounds and music. A recipe can therefore use an
 * instrument defined further down or in another file. Within a recipe the order of lines does
 * matter, because a track is laid out with the metre as it stands at that line. Helpers throw
 * messages without a position, and ReadLine adds it.
 */
#include "recipe_book.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "notation.h"

namespace snug {
namespace {

using Instruments = std::map<std::string, Instrument>;

// `place` is the file and line number for messages, and `words` leaves out the keyword.
struct Line {
    std::string place;
    std::string keyword;
    Words words;
};

// An unindented line and the indented ones below it.
struct Block {
    Line head;
    std::vector<Line> body;
};

template <typename Read>
void ReadLine(const Line& line, Read read) {
    try {
        read();
    } catch (const std::exception& error) {
        // Gives messages such as "book:12: 'flute' is unknown here", whichever helper threw.
        throw std::runtime_error(line.place + ": " + error.what());
    }
}

Words WordsOf(const std::string& text) {
    Words words;
    std::istringstream stream(text);
    // A '#' starts a comment only at the beginning of a word, so a word like "f#4" stays whole.
    for (std::string word; stream >> word && word[0] != '#';) {
        words.push_back(word);
    }
    return words;
}

void ReadBlocks(const std::string& file, std::vector<Block>& blocks) {
    std::ifstream stream(file);
    if (!stream) {
        throw std::runtime_error(file + ": cannot be read");
    }
    // Starts empty for each file, so an indented line at the top of one cannot join the last block
    // of the file before.
    Block* block = nullptr;
    int number = 0;
    for (std::string text; std::getline(stream, text);) {
        const std::string place = file + ":" + std::to_string(++number);
        const Words words = WordsOf(text);
        if (words.empty()) {
            continue;
        }
        const Line line{place, words[0], Words(words.begin() + 1, words.end())};
        const bool isIndented = text[0] == ' ' || text[0] == '\t';
        if (!isIndented && words.size() == 2) {
            // Growing the vector may move its blocks, so the pointer is taken anew from each one
            // added. An unindented line must have exactly two words, which lets later code read
            // words[0] of a head unchecked.
            block = &blocks.emplace_back(Block{line, {}});
        } else if (!isIndented || block == nullptr) {
            throw std::runtime_error(place + ": expected a kind and a name");
        } else if (line.keyword == "|" && !block->body.empty()) {
            // A line starting with "|" continues the one above. The bar itself is kept as a word,
            // and faults in the continuation are reported at the place of the first line.
            Words& continued = block->body.back().words;
            continued.insert(continued.end(), words.begin(), words.end());
        } else {
            block->body.push_back(line);
        }
    }
}

// Fills the first fields from the words; the rest keep their defaults.
void ReadNumbers(const Words& words, const std::vector<double*>& fields) {
    // "0.01 0.2" for three fields sets the first two and leaves the third alone. No words at all
    // is an error.
    if (words.empty() || words.size() > fields.size()) {
        throw std::runtime_error("expected up to " + std::to_string(fields.size()) + " numbers");
    }
    for (size_t i = 0; i < words.size(); ++i) {
        *fields[i] = ParseNumber(words[i]);
    }
}

template <typename Value>
const Value& Find(const std::map<std::string, Value>& table, const std::string& name) {
    const auto found = table.find(name);
    if (found == table.end()) {
        throw std::runtime_error("'" + name + "' is unknown here");
    }
    return found->second;
}

void ReadInstrumentLine(const Line& line, Instrument& instrument) {
    if (line.keyword == "partials") {
        for (const std::string& word : line.words) {
            // Appends, so several 'partials' and 'harmonics' lines add up. The word "2:0.5" makes
            // a partial of ratio 2 and level 0.5 that holds.
            Partial& partial = instrument.partials.emplace_back();
            ReadNumbers(Split(word, ':'), {&partial.ratio, &partial.level, &partial.decay});
        }
    } else if (line.keyword == "harmonics") {
        double count = 0;
        double slope = 1;
        double decay = 0;
        ReadNumbers(line.words, {&count, &slope, &decay});
        // Higher harmonics are weaker and die sooner: a count of 3, slope 2 and decay 1.2 give
        // levels 1, 0.25 and 0.11 and decays 1.2, 0.6 and 0.4. A decay of 0 remains 0, so all of
        // them hold.
        for (double ratio = 1; ratio <= count; ++ratio) {
            instrument.partials.push_back({ratio, std::pow(ratio, -slope), decay / ratio});
        }
    } else {
        NoiseBand& noise = instrument.noise;
        // Maps each keyword to the fields it fills, in the order the numbers are written. For the
        // envelope that is attack, release, decay, which differs from the order in the struct.
        const std::map<std::string, std::vector<double*>> settings = {
            {"envelope", {&instrument.attack, &instrument.release, &instrument.decay}},
            {"noise", {&noise.level, &noise.sharpness, &noise.ratio, &noise.decay}},
            {"vibrato", {&instrument.vibrato.rate, &instrument.vibrato.depth}},
            {"tremolo", {&instrument.tremolo.rate, &instrument.tremolo.depth}},
            {"bend", {&instrument.bend, &instrument.bendTime}},
            {"throat", {&instrument.throat}},
        };
        ReadNumbers(line.words, Find(settings, line.keyword));
    }
}

Track ReadTrack(const Line& line, const Metre& metre, const Instruments& instruments) {
    const auto colon = std::ranges::find(line.words, ":");
    // The colon must be a word of its own, with at least the instrument's name before it; that
    // makes words[0] below valid.
    if (colon == line.words.begin() || colon == line.words.end()) {
        throw std::runtime_error("expected an instrument, options, ':' and steps");
    }
    Track track;
    track.instrument = Find(instruments, line.words[0]);
    Phrasing phrasing{.repeats = line.keyword == "repeat"};
    // The options point into `phrasing` and `track`, so the loop below writes straight into them,
    // and it must finish before ParseSteps takes the phrasing.
    const std::map<std::string, double*> options = {
        {"level", &phrasing.level}, {"from", &phrasing.from},     {"low", &phrasing.low},
        {"shift", &phrasing.shift}, {"spread", &phrasing.spread}, {"loose", &phrasing.loose},
        {"pan", &track.pan},
    };
    for (auto word = line.words.begin() + 1; word != colon; ++word) {
        const std::string name = word->substr(0, word->find('='));
        const std::string value = word->substr(word->find('=') + 1);
        // Looked up before the value is parsed, so an unknown option is reported by its name.
        double* option = Find(options, name);
        *option = name == "low" ? ParsePitch(value) : ParseNumber(value);
    }
    track.notes = ParseSteps(Words(colon + 1, line.words.end()), metre, phrasing);
    return track;
}

void ReadMetreLine(const Line& line, Metre& metre) {
    if (line.keyword == "chords") {
        if (metre.stepsPerBar == 0) {
            throw std::runtime_error("'chords' needs a 'tempo' line before it");
        }
        metre.chords = line.words;
        std::erase(metre.chords, "|");
        // Each chord lasts one bar: four chords at 8 steps per bar loop after 32 steps. The bars
        // were erased first so that they do not count.
        metre.loopSteps = static_cast<int>(metre.chords.size()) * metre.stepsPerBar;
    } else if (line.keyword == "tempo") {
        double beatsPerMinute = 0;
        double beatsPerBar = 4;
        double stepsPerBeat = 2;
        ReadNumbers(line.words, {&beatsPerMinute, &beatsPerBar, &stepsPerBeat});
        // 120 beats per minute at 2 steps per beat make a step of 0.25 seconds, and 4 beats make a
        // bar of 8 steps. A tempo of 0 gives an infinite step, which the check at the end rejects.
        metre.step = 60 / (beatsPerMinute * stepsPerBeat);
        metre.stepsPerBar = static_cast<int>(beatsPerBar * stepsPerBeat);
    } else {
        // ReadNumbers fills doubles, so the whole number goes through a copy. It starts from the
        // present value, which lets 'step' and 'swing' leave the loop unchanged.
        double loopSteps = metre.loopSteps;
        const std::map<std::string, double*> settings = {
            {"step", &metre.step}, {"swing", &metre.swing}, {"loop", &loopSteps}};
        ReadNumbers(line.words, {Find(settings, line.keyword)});
        metre.loopSteps = static_cast<int>(loopSteps);
    }
    // Runs after every kind of metre line, so a fault is reported at the line that brought it in.
    if (!std::isfinite(metre.step) || metre.step <= 0 || metre.stepsPerBar < 0 ||
        metre.loopSteps < 0 || metre.swing < 0 || metre.swing >= 1) {
        throw std::runtime_error("'" + line.keyword + "' is out of range");
    }
}

Recipe ReadRecipe(const Block& block, const Instruments& instruments) {
    Recipe recipe;
    recipe.name = block.head.words[0];
    recipe.isMusic = block.head.keyword == "music";
    Metre metre;
    for (const Line& line : block.body) {
        ReadLine(line, [&] {
            if (line.keyword == "play" || line.keyword == "repeat") {
                recipe.tracks.push_back(ReadTrack(line, metre, instruments));
            } else if (line.keyword == "room" || line.keyword == "gain") {
                ReadNumbers(line.words, {line.keyword == "room" ? &recipe.room : &recipe.gain});
            } else {
                ReadMetreLine(line, metre);
            }
        });
    }
    // Taken once all lines are read, so the last step and loop count apply: 32 steps of 0.25
    // seconds make 8. No loop steps give 0, a sound that plays once.
    recipe.loopLength = metre.loopSteps * metre.step;
    return recipe;
}

void CheckHeads(const std::vector<Block>& blocks) {
    const std::set<std::string> kinds = {"instrument", "sound", "music"};
    std::set<std::string> seen;
    for (const Block& block : blocks) {
        const Line& head = block.head;
        if (!kinds.contains(head.keyword)) {
            throw std::runtime_error(head.place + ": expected 'instrument', 'sound' or 'music'");
        }
        // The kind is part of the key, so an instrument and a sound may share a name, but two
        // sounds may not, even in different files.
        if (!seen.insert(head.keyword + " " + head.words[0]).second) {
            throw std::runtime_error(head.place + ": '" + head.words[0] + "' is defined twice");
        }
    }
}

}  // namespace

std::vector<Recipe> ReadRecipes(const std::vector<std::string>& files) {
    std::vector<Block> blocks;
    for (const std::string& file : files) {
        ReadBlocks(file, blocks);
    }
    CheckHeads(blocks);

    Instruments instruments;
    for (const Block& block : blocks) {
        if (block.head.keyword == "instrument") {
            // The lookup creates the entry, so an instrument with no lines below it still exists,
            // with its defaults.
            Instrument& instrument = instruments[block.head.words[0]];
            for (const Line& line : block.body) {
                ReadLine(line, [&] { ReadInstrumentLine(line, instrument); });
            }
        }
    }
    std::vector<Recipe> recipes;
    for (const Block& block : blocks) {
        if (block.head.keyword != "instrument") {
            recipes.push_back(ReadRecipe(block, instruments));
        }
    }
    return recipes;
}

}  // namespace snug
