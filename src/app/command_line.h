#pragma once

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/resources.h"

namespace snug {

// Reads the arguments and runs a program's `main`. A bad argument, or an exception, is one line on
// standard error and a failing exit status.
inline int RunProgram(CLI::App& commandLine, int argc, char** argv,
                      const std::function<int()>& main) {
    try {
        commandLine.parse(argc, argv);
        return main();
    } catch (const CLI::Success& request) {
        return commandLine.exit(request);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", commandLine.get_name().c_str(), error.what());
        return 2;
    }
}

// A scene to start in: its name, such as "House", or its JSON file, which is in the Scenes folder
// of a content folder's Game/Resources.
inline const CLI::Validator kSceneCheck(
    [](const std::string& scene) -> std::string {
        if (!scene.ends_with(".json")) {
            return Resources::Find("Scenes/" + scene, ".json")
                       ? ""
                       : "there is no scene named \"" + scene + "\"";
        }
        std::error_code failed;
        if (!std::filesystem::is_regular_file(scene, failed)) {
            return "there is no such file: " + scene;
        }
        const std::string path = std::filesystem::absolute(scene).string();
        return path.find("/Game/Resources/Scenes/") == path.npos
                   ? scene + " is not in the Game/Resources/Scenes folder of a content folder"
                   : "";
    },
    "SCENE");

// A whole number of 64 bits, which the command line's own reading would let overflow unseen.
inline const CLI::Validator kUnsigned64Check(
    [](const std::string& text) -> std::string {
        uint64_t value = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
        return failure == std::errc() && end == text.data() + text.size()
                   ? ""
                   : text + " is not a whole number from 0 to 18446744073709551615";
    },
    "N");

}  // namespace snug
