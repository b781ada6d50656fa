/*
 * Starts `snuggery-drive` from the program's own folder through `ChildProcess`, which throws if it
 * cannot be run, and passes it the data folder, the settings and the script.
 */
#include "support/drive_process.h"

#include "platform/core/resources.h"

namespace snug {

DriveProcess::DriveProcess(const std::filesystem::path& dataFolder,
                           const std::filesystem::path& settings,
                           const std::filesystem::path& script) {
    // Both streams go to one file, "play.txt.out" for "play.txt", so no pipe has to be read while
    // it runs.
    _process.emplace(
        std::vector<std::string>{(Resources::ProgramFolder() / "snuggery-drive").string(), "--data",
                                 dataFolder.string(), "--settings", settings.string(),
                                 script.string()},
        ChildOptions{.output = script.string() + ".out", .errors = script.string() + ".out"});
}

}  // namespace snug
