#pragma once

#include <CLI/CLI.hpp>
#include <cstdio>
#include <functional>

namespace snug {

// Reads the arguments and runs a program's `main`. A bad argument, or an exception, is one line on
// standard error and a failing exit status.
inline int RunProgram(CLI::App& commandLine, int argc, char** argv,
                      const std::function<int()>& main) {
    try {
        commandLine.parse(argc, argv);
        return main();
    } catch (const CLI::Success& request) {
        return commandLine.exit(request);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", commandLine.get_name().c_str(), error.what());
        return 2;
    }
}

}  // namespace snug
