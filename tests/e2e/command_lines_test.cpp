/*
 * Runs the driver as a child process with one bad option at a time, and checks the line it prints
 * and the status it ends with.
 */
#include <sys/wait.h>

#include <fmt/core.h>

#include "platform/core/resources.h"
#include "support/child_process.h"
#include "support/runtime_test.h"

namespace snug {
namespace {

using testing::StartsWith;

// A bad argument is one clear line, and a failing status, before the game starts.
TEST(CommandLinesTest, ABadArgumentOfTheDriverIsOneClearLine) {
    // The seed consists of digits only, but at twenty nines it is beyond what 64 bits can hold, so
    // it must be refused rather than cut short.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"--seed", "99999999999999999999", "--seed: 99999999999999999999 is not a whole number"},
        {"--scene", "", "--scene: there is no scene named \"\""},
        {"--scene", "/x/nosuch.json", "--scene: there is no such file: /x/nosuch.json"},
    };
    for (const auto& [option, value, line] : cases) {
        const auto [status, printed] =
            RunToEnd({(Resources::ProgramFolder() / "snuggery-drive").string(), option, value});
        EXPECT_THAT(printed, StartsWith(fmt::format("snuggery-drive: {}", line)));
        // StartsWith alone would let further lines through.
        EXPECT_EQ(std::ranges::count(printed, '\n'), 1) << printed;
        EXPECT_TRUE(status && !HasExited(status)) << option << " " << value;
    }
}

}  // namespace
}  // namespace snug
