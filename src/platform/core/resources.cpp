/*
 * Finds and reads the game's content by relative path. A lookup goes through the content folders
 * in order and takes the first that has the file, so earlier folders override later ones. `Find`,
 * `Read` and `ReadJson` build on one another, each adding a step, and all pass through the path
 * check in `FindContent`.
 */
#include "platform/core/resources.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "platform/core/runtime.h"
#include "platform/core/text.h"

namespace snug {

namespace fs = std::filesystem;

ContentError::ContentError(std::string_view file, std::string_view problem)
    : std::runtime_error(fmt::format("{}: {}", file, problem)) {}

std::optional<std::string> ReadFile(const fs::path& file, size_t most) {
    std::error_code ignored;
    std::ifstream stream(file, std::ios::binary);
    // On Linux a directory can be opened as a stream, so it has to be ruled out separately.
    if (!stream || fs::is_directory(file, ignored)) {
        return std::nullopt;
    }
    // In one read of the size that the file gives: music runs to megabytes, and is read while
    // loading. One that gives none, as those of /proc, or that has grown, is read on to its end.
    const size_t wanted = most + 1;
    const std::uintmax_t size = fs::file_size(file, ignored);
    std::string bytes(ignored ? 0 : std::min<std::uintmax_t>(size, wanted), '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cut to what was really read, in case the file is shorter than its stated size.
    bytes.resize(static_cast<size_t>(stream.gcount()));
    constexpr size_t kChunk = 1 << 16;
    std::string chunk(kChunk, '\0');
    // After a read of exactly the stated size the stream is still good, so one more read finds the
    // end. A 10-byte file gives 10 bytes, then 0, and the loop stops. At most `most` + 1 bytes
    // come back, so a longer result than `most` shows that the file is too big.
    while (stream && bytes.size() < wanted) {
        stream.read(chunk.data(),
                    static_cast<std::streamsize>(std::min(kChunk, wanted - bytes.size())));
        bytes.append(chunk, 0, static_cast<size_t>(stream.gcount()));
    }
    return bytes;
}

namespace Resources {
namespace {

constexpr std::string_view kResourceFolder = "Game/Resources/";

std::vector<fs::path> Folders() {
    return Runtime::Exists() ? Runtime::Options().contentFolders : DefaultFolders();
}

bool StaysInside(std::string_view file) {
    // An absolute path would replace the folder it is joined to, and system calls would cut the
    // path at a zero byte. Only a whole part `..` is refused: `a/../b` fails, `a..b` passes.
    return !file.starts_with('/') && file.find('\0') == file.npos &&
           std::ranges::count(Split(file, '/'), "..") == 0;
}

}  // namespace

fs::path ProgramFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

std::vector<fs::path> DefaultFolders() {
    // The program is expected one folder below the prefix: for `/opt/game/bin/run` the prefix is
    // `/opt/game`.
    const fs::path prefix = ProgramFolder().parent_path();
    if (fs::exists(prefix / "authored")) {
        return {prefix / "authored", prefix / "content"};
    }
    return {prefix / "share/snuggery"};
}

std::optional<fs::path> FindContent(std::string_view file) {
    if (!StaysInside(file)) {
        return std::nullopt;
    }
    for (const fs::path& folder : Folders()) {
        std::error_code ignored;
        if (fs::path path = folder / file; fs::is_regular_file(path, ignored)) {
            return path;
        }
    }
    return std::nullopt;
}

std::optional<fs::path> Find(std::string_view path, std::string_view ending) {
    return FindContent(fmt::format("{}{}{}", kResourceFolder, path, ending));
}

std::optional<std::string> Read(std::string_view path, std::string_view ending) {
    const std::optional<fs::path> file = Find(path, ending);
    return file ? ReadFile(*file) : std::nullopt;
}

Json ReadJson(std::string_view path) {
    // Stands as the message when nothing could be read; otherwise the parser is given it to fill
    // in.
    std::string problem = "there is no such file";
    const std::optional<std::string> text = Read(path, ".json");
    std::optional<Json> json = text ? Json::ParseRelaxed(*text, &problem) : std::nullopt;
    if (!json) {
        throw ContentError(fmt::format("{}.json", path), problem);
    }
    return std::move(*json);
}

std::vector<std::string> List(std::string_view folder, std::string_view ending) {
    // A set, so that a file present in several content folders is listed once, and the result is
    // sorted.
    std::set<std::string> paths;
    for (const fs::path& content : Folders()) {
        const fs::path root = content / kResourceFolder;
        std::error_code ignored;
        // With the error code, a content folder that lacks `folder` adds nothing instead of
        // throwing.
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, ignored)) {
            const std::string path = entry.path().lexically_relative(root);
            if (path.ends_with(ending)) {
                // Paths count from the resource folder and lose their ending, so they can be
                // passed to `Find` or `Read` with the same ending: `Foods/Pie.json` is listed as
                // `Foods/Pie`.
                paths.insert(path.substr(0, path.size() - ending.size()));
            }
        }
    }
    return {paths.begin(), paths.end()};
}

}  // namespace Resources
}  // namespace snug
