/*
 * Turns the text of a screen size into numbers, and finds the folder for saves from the
 * environment.
 */
#include "app/settings.h"

#include <fmt/core.h>

#include <cstdlib>

#include "platform/core/text.h"

namespace snug {
namespace {

constexpr Range kScreenSide{200, 8192};

}  // namespace

Vec2 ParseScreenSize(std::string_view text) {
    const std::vector<std::string_view> sides = Split(text, 'x');
    // A side that is no number becomes 0, which the range refuses. The count matters too: "800"
    // alone is both first and last, and would pass as 800 by 800.
    const Vec2 size(ParseNumber<int>(sides.front()).value_or(0),
                    ParseNumber<int>(sides.back()).value_or(0));
    if (sides.size() != 2 || !kScreenSide.Contains(size.x) || !kScreenSide.Contains(size.y)) {
        throw std::invalid_argument(
            fmt::format("\"{}\" is not a size such as 1280x720, with sides from {} to {}", text,
                        kScreenSide.min, kScreenSide.max));
    }
    return size;
}

std::filesystem::path DefaultDataFolder() {
    // A relative path is passed over, and the home folder is tried instead.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        return std::filesystem::path(data) / "snuggery";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local/share/snuggery";
    }
    throw std::runtime_error("there is no home folder to save in: name one with --data");
}

}  // namespace snug
