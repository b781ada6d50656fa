#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace snug {

// One way by which bytes from outside get into the game. Both functions throw at a fault.
struct Reader {
    // Well-formed input, to be spoilt.
    std::vector<std::string> samples;
    // The parser alone, which is fast. Needs a Runtime.
    std::function<void(const std::string&)> read;
    // Starts the whole game, which gets the bytes as it really would, and plays on.
    std::function<void(const std::string&)> play;
    // So many of the first samples suit `play` too.
    size_t playedSamples = 1;
};

std::vector<std::string> ReaderNames();
// Plays a short game for its samples. The folder holds the saves of every game that it plays.
Reader MakeReader(std::string_view name, const std::filesystem::path& folder);

}  // namespace snug
