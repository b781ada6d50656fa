#include "platform/io/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/core/resources.h"
#include "platform/core/text.h"
#include "platform/io/digest.h"
#include "platform/io/start_problem.h"

namespace snug {

void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, FileAccess access) {
    const bool isPrivate = access == FileAccess::Private;
    std::error_code ignored;  // opening the file reports it
    if (std::filesystem::create_directories(file.parent_path(), ignored) && isPrivate) {
        std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all,
                                     ignored);
    }

    const std::string draft = file.string() + ".new";
    std::FILE* stream = std::fopen(draft.c_str(), "wbe");
    // Before a byte is in it. A draft that a crash left keeps its old rights otherwise.
    const bool isWritten = stream && (!isPrivate || fchmod(fileno(stream), 0600) == 0) &&
                           (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, stream)) &&
                           std::fflush(stream) == 0 && fsync(fileno(stream)) == 0 &&
                           std::rename(draft.c_str(), file.c_str()) == 0;
    const int cause = errno;
    if (stream) {
        std::fclose(stream);
    }
    if (!isWritten) {
        std::remove(draft.c_str());
        throw StartProblem(StartProblem::KindOfCause(cause, StartProblem::Kind::FolderUnusable),
                           "Cannot write " + file.string() + ": " + std::strerror(cause));
    }
}

std::string LastingId(const std::filesystem::path& file) {
    constexpr size_t kIdBytes = 16;
    std::string id(Trim(ReadFile(file).value_or("")));
    if (!id.empty()) {
        // One that an earlier version wrote for all to read.
        std::error_code ignored;
        std::filesystem::permissions(
            file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            ignored);
    } else {
        id = SecureRandomHex(kIdBytes);
        WriteWholeFile(file, id + "\n", FileAccess::Private);
    }
    return id;
}

void MakePrivateFolder(const std::filesystem::path& folder) {
    if (std::error_code problem; !std::filesystem::create_directories(folder, problem) && problem) {
        throw StartProblem(
            StartProblem::KindOfCause(problem.value(), StartProblem::Kind::FolderUnusable),
            "Cannot make the folder " + folder.string() + ": " + problem.message());
    }
    // Another owner's folder stays as it is, and says so when the game writes in it.
    std::error_code ignored;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
}

}  // namespace snug
