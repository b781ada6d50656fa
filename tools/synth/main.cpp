/*
 * Renders the recipes named on the command line into WAV files, and exits with 0 when done, 1 when
 * a recipe or file fails and 2 on wrong usage.
 */
#include <cstdio>
#include <exception>

#include "mixdown.h"
#include "recipe_book.h"
#include "wav_file.h"

namespace {

constexpr const char* kUsage = "Usage: snuggery-synth FOLDER RECIPE_FILE...";
constexpr const char* kPurpose =
    "Renders sound recipes to FOLDER/Sound/NAME.wav and FOLDER/Music/NAME.wav.";

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Asked before the count is checked, since --help on its own has fewer than two arguments.
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::printf("%s\n%s\n", kUsage, kPurpose);
        return 0;
    }
    if (arguments.size() < 2 || arguments[0].starts_with('-')) {
        std::fprintf(stderr, "%s\n", kUsage);
        return 2;
    }
    try {
        const std::filesystem::path folder = arguments[0];
        // The first failure ends the run; files written before it stay in the folder.
        for (const auto& recipe : snug::ReadRecipes({arguments.begin() + 1, arguments.end()})) {
            snug::WriteWav(folder / (recipe.isMusic ? "Music" : "Sound") / (recipe.name + ".wav"),
                           snug::MixDown(recipe));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
