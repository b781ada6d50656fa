#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.h"

namespace snug {

// Something wrong with a file of the content folder, which the text names.
struct ContentError : std::runtime_error {
    ContentError(std::string_view file, std::string_view problem);
};

// A whole file's bytes, or its first `most` + 1, by which a caller tells one that is too large:
// a file that gives no size, such as /dev/zero, is read up to there.
std::optional<std::string> ReadFile(const std::filesystem::path& file, size_t most = SIZE_MAX - 1);

// The content folders: what is authored and what the build made of it. Safe on any thread.
namespace Resources {

// The folders beside the running program, be it installed or in its build folder.
std::vector<std::filesystem::path> DefaultFolders();
// The folder that the running program is in.
std::filesystem::path ProgramFolder();

// A file by its path within the content folders, such as "settings.json".
std::optional<std::filesystem::path> FindContent(std::string_view file);
// A resource, below Game/Resources: Find("Icons/Stats/Food", ".svg"). No path leads outside.
std::optional<std::filesystem::path> Find(std::string_view path, std::string_view ending);
std::optional<std::string> Read(std::string_view path, std::string_view ending);
// Throws ContentError when the file is missing or malformed.
Json ReadJson(std::string_view path);
// The sorted resource paths of all files with that ending below a folder.
std::vector<std::string> List(std::string_view folder, std::string_view ending);

}  // namespace Resources
}  // namespace snug
