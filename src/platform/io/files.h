#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace snug {

// Makes the folder if need be. The old content stays whole until the new is on the disk. Throws an
// error that names the file.
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);
// The random id kept in `file`, which is written on first use. Throws as the above does.
std::string LastingId(const std::filesystem::path& file);

}  // namespace snug
