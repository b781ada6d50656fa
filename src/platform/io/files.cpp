#include "platform/io/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/core/text.h"
#include "platform/io/digest.h"
#include "platform/io/start_problem.h"

namespace snug {
namespace {

namespace fs = std::filesystem;

constexpr size_t kIdBytes = 16;
// Far more than any of the game's small files holds.
constexpr size_t kMostOwnFileBytes = 1 << 20;

// Read before any thread starts, since the call that gives it also sets it.
const mode_t kCreationMask = [] {
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}();

[[noreturn]] void Refuse(const fs::path& entry, std::string_view what,
                         StartProblem::Kind kind = StartProblem::Kind::FolderUnusable) {
    throw StartProblem(kind, fmt::format("{} {}; move it out of the way, and the game starts",
                                         entry.string(), what));
}

// The entries from the data folder down to `entry`, the folder itself left out, or `entry` alone
// when it lies elsewhere.
std::vector<fs::path> EntriesBelowDataFolder(const fs::path& entry) {
    if (Runtime::Exists()) {
        const fs::path& folder = Runtime::Options().dataFolder;
        const auto [inFolder, inEntry] = std::ranges::mismatch(folder, entry);
        if (inFolder == folder.end() && inEntry != entry.end()) {
            std::vector<fs::path> entries;
            fs::path path = folder;
            for (auto part = inEntry; part != entry.end(); ++part) {
                entries.push_back(path /= *part);
            }
            return entries;
        }
    }
    return {entry};
}

void CheckStatus(const fs::path& entry, const struct stat& status, EntryKind kind) {
    if (S_ISLNK(status.st_mode)) {
        Refuse(entry, "is a link, which the game does not follow in its data folder");
    }
    if (kind == EntryKind::Folder && !S_ISDIR(status.st_mode)) {
        Refuse(entry, "is not a folder, and the game keeps a folder there");
    }
    if (kind == EntryKind::File && S_ISDIR(status.st_mode)) {
        Refuse(entry, "is a folder, and the game keeps a file there");
    }
    if (kind == EntryKind::File && !S_ISREG(status.st_mode)) {
        Refuse(entry, "is not a plain file, and the game keeps one there");
    }
    if (status.st_uid != geteuid()) {
        Refuse(entry, "belongs to another user", StartProblem::Kind::SaveLocked);
    }
}

}  // namespace

void CheckOwnEntry(const fs::path& entry, EntryKind kind) {
    const std::vector<fs::path> entries = EntriesBelowDataFolder(entry);
    for (const fs::path& each : entries) {
        struct stat status {};
        if (lstat(each.c_str(), &status) != 0) {
            return;  // what is missing, the game makes
        }
        CheckStatus(each, status, &each == &entries.back() ? kind : EntryKind::Folder);
    }
}

int OpenOwnFile(const fs::path& file, int flags) {
    CheckOwnEntry(file);
    // Not blocking, so that a pipe in its place cannot hold the game before it is looked at.
    const int descriptor = open(file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    struct stat status {};
    if (descriptor < 0 && errno == ELOOP) {
        Refuse(file, "is a link, which the game does not follow in its data folder");
    }
    if (descriptor >= 0 && fstat(descriptor, &status) == 0) {
        try {
            CheckStatus(file, status, EntryKind::File);
        } catch (...) {
            close(descriptor);
            throw;
        }
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    }
    return descriptor;
}

std::optional<std::string> ReadOwnFile(const fs::path& file) {
    const int descriptor = OpenOwnFile(file, O_RDONLY);
    if (descriptor < 0 && errno == ENOENT) {
        return std::nullopt;
    }
    if (descriptor < 0) {
        throw std::runtime_error("Cannot read " + file.string() + ": " + std::strerror(errno));
    }
    std::string bytes;
    std::array<char, 4096> chunk{};
    ssize_t size = 0;
    while (bytes.size() <= kMostOwnFileBytes &&
           (size = read(descriptor, chunk.data(), chunk.size())) > 0) {
        bytes.append(chunk.data(), size);
    }
    const int cause = errno;
    close(descriptor);
    if (size < 0) {
        throw std::runtime_error("Cannot read " + file.string() + ": " + std::strerror(cause));
    }
    return bytes;
}

void WriteWholeFile(const fs::path& file, std::string_view bytes, FileAccess access) {
    const bool isPrivate = access == FileAccess::Private;
    try {
        MakeFolder(file.parent_path());
    } catch (const std::runtime_error&) {  // writing the file reports it
    }
    if (isPrivate) {
        CheckOwnEntry(file);
    }

    // A new name of its own, so that whatever lies at a fixed one, a link above all, is not
    // written through. It is made for this user alone.
    std::string draft = file.string() + ".XXXXXX";
    const int descriptor = mkostemp(draft.data(), O_CLOEXEC);
    bool isWritten =
        descriptor >= 0 && fchmod(descriptor, isPrivate ? 0600 : (0666 & ~kCreationMask)) == 0;
    for (std::string_view left = bytes; isWritten && !left.empty();) {
        const ssize_t size = write(descriptor, left.data(), left.size());
        isWritten = size > 0;
        left.remove_prefix(isWritten ? size : 0);
    }
    // A rename replaces a link that was put there meanwhile, and never follows it.
    isWritten = isWritten && fsync(descriptor) == 0 && rename(draft.c_str(), file.c_str()) == 0;
    const int cause = errno;
    if (descriptor >= 0) {
        close(descriptor);
    }
    if (!isWritten) {
        if (descriptor >= 0) {
            unlink(draft.c_str());
        }
        throw StartProblem(StartProblem::KindOfCause(cause, StartProblem::Kind::FolderUnusable),
                           "Cannot write " + file.string() + ": " + std::strerror(cause));
    }
}

bool IsLastingId(std::string_view text) {
    return text.size() == 2 * kIdBytes && std::ranges::all_of(text, [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

std::string LastingId(const fs::path& file) {
    const std::string kept = ReadOwnFile(file).value_or("");
    const std::string_view id = Trim(kept);
    if (IsLastingId(id)) {
        // One that an earlier version wrote for all to read. The file is open, so it is the one
        // that was read, and no link.
        if (const int descriptor = OpenOwnFile(file, O_RDONLY); descriptor >= 0) {
            fchmod(descriptor, 0600);
            close(descriptor);
        }
        return std::string(id);
    }
    if (!id.empty()) {
        Log::Info("{} holds no id, and gets a new one", file.string());
    }
    std::string made = SecureRandomHex(kIdBytes);
    WriteWholeFile(file, made + "\n", FileAccess::Private);
    return made;
}

void MakeFolder(const fs::path& folder) {
    fs::path path;
    for (const fs::path& part : folder) {
        path /= part;
        if (mkdir(path.c_str(), 0700) == 0) {
            continue;
        }
        if (std::error_code ignored; errno != EEXIST || !fs::is_directory(path, ignored)) {
            const int cause = errno;
            throw StartProblem(
                StartProblem::KindOfCause(cause, StartProblem::Kind::FolderUnusable),
                fmt::format("Cannot make the folder {}: {}", path.string(),
                            cause == EEXIST ? "a file has its name" : std::strerror(cause)));
        }
    }
}

}  // namespace snug
