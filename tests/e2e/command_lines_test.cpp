#include <sys/wait.h>

#include <fmt/core.h>

#include "platform/core/resources.h"
#include "support/runtime_test.h"

namespace snug {
namespace {

using testing::StartsWith;

// A bad argument is one clear line, and a failing status, before the game starts.
TEST(CommandLinesTest, ABadArgumentOfTheDriverIsOneClearLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"--seed 99999999999999999999", "--seed: 99999999999999999999 is not a whole number"},
        {"--scene ''", "--scene: there is no scene named \"\""},
        {"--scene /x/nosuch.json", "--scene: there is no such file: /x/nosuch.json"},
    };
    for (const auto& [arguments, line] : cases) {
        const std::string command = fmt::format("'{}/snuggery-drive' {} </dev/null 2>&1",
                                                Resources::ProgramFolder().string(), arguments);
        std::FILE* output = popen(command.c_str(), "r");
        std::string printed;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, output)) {
            printed += buffer;
        }
        const int status = pclose(output);
        EXPECT_THAT(printed, StartsWith(fmt::format("snuggery-drive: {}", line)));
        EXPECT_EQ(std::ranges::count(printed, '\n'), 1) << printed;
        EXPECT_NE(WEXITSTATUS(status), 0) << arguments;
    }
}

}  // namespace
}  // namespace snug
