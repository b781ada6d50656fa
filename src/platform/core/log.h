#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

// The program's log. Safe on any thread.
namespace snug::Log {

enum class Level { Debug, Info, Error };

// Takes every line. The default prints errors, and the rest too when SNUGGERY_LOG is set.
using Sink = std::function<void(Level, std::string_view)>;
// Returns the sink that was in use.
Sink SetSink(Sink sink);

void Write(Level level, std::string_view line);

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

// An error that a test did not expect fails that test.
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace snug::Log
