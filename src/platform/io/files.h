#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace snug {

enum class FileAccess {
    Shared,   // as the user's umask has it
    Private,  // one of the game's own files, in its data folder: see `CheckOwnEntry`; 0600
};

// Makes the folder if need be. The old content stays whole until the new is on the disk, and the
// draft that holds it is a new file of its own. Throws an error that names the file.
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes,
                    FileAccess access = FileAccess::Shared);
// The random id kept in `file`, which is written on first use, privately. An empty or absent file
// gets a new id; anything else that is not an id is refused, since it may be the player's login.
// Throws as the above does.
std::string LastingId(const std::filesystem::path& file);
// Whether `text` has the form that `LastingId` gives an id.
bool IsLastingId(std::string_view text);
// Makes the folder, and those on its way, each for this user alone. A folder that is there keeps
// its rights: others may share it.
void MakeFolder(const std::filesystem::path& folder);

// Others may be able to write in the data folder (a shared one), and a mistake can put anything
// there. So below it the game follows no link, takes no folder or other kind of entry for a file
// of its own, and uses no file of another user. Throws one clear line that names the entry and
// what to do. An absent entry passes.
enum class EntryKind { File, Folder };
void CheckOwnEntry(const std::filesystem::path& entry, EntryKind kind = EntryKind::File);
// One of the game's own files, opened as `open` does with `flags`, after `CheckOwnEntry` and
// without following a link even if one was put there meanwhile. -1 with `errno` when it cannot be
// opened; throws as `CheckOwnEntry` does.
int OpenOwnFile(const std::filesystem::path& file, int flags);
// None when the file is absent.
std::optional<std::string> ReadOwnFile(const std::filesystem::path& file);

}  // namespace snug
