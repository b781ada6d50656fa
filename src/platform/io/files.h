#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace snug {

enum class FileAccess {
    Shared,   // as the user's umask has it
    Private,  // the user's alone, as a credential is: the file 0600, and a folder it makes 0700
};

// Makes the folder if need be. The old content stays whole until the new is on the disk. Throws an
// error that names the file.
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes,
                    FileAccess access = FileAccess::Shared);
// The random id kept in `file`, which is written on first use, privately. Throws as the above does.
std::string LastingId(const std::filesystem::path& file);
// Makes the folder, and those on its way, and lets no one else in, whoever made it.
void MakePrivateFolder(const std::filesystem::path& folder);

}  // namespace snug
