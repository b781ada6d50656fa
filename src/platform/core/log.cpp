/*
 * Passes each line to one replaceable sink under a lock, so that no other thread can write or swap
 * the sink meanwhile.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace snug::Log {
namespace {

void PrintToTerminal(Level level, std::string_view line) {
    // Read once, at the first line printed; later changes to the environment have no effect.
    static const bool verbose = std::getenv("SNUGGERY_LOG") != nullptr;
    if (level == Level::Error || verbose) {
        const std::string text =
            fmt::format("{}{}\n", level == Level::Error ? "error: " : "", line);
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
}

struct State {
    // Recursive, so that a sink may itself log without deadlocking.
    std::recursive_mutex lock;
    Sink sink = PrintToTerminal;
};

State& TheLog() {
    static State state;
    return state;
}

}  // namespace

Sink SetSink(Sink sink) {
    const std::scoped_lock held(TheLog().lock);
    return std::exchange(TheLog().sink, std::move(sink));
}

void Write(Level level, std::string_view line) {
    const std::scoped_lock held(TheLog().lock);
    TheLog().sink(level, line);
}

}  // namespace snug::Log
