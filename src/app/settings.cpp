#include "app/settings.h"

#include <cstdlib>

#include "platform/core/resources.h"
#include "platform/core/text.h"

namespace snug {
namespace {

constexpr Range kScreenSide{200, 8192};

Json ReadObject(const std::filesystem::path& file) {
    std::string problem = "it cannot be read";
    const std::optional<std::string> text = ReadFile(file);
    std::optional<Json> json = text ? Json::ParseRelaxed(*text, &problem) : std::nullopt;
    if (!json || !json->IsObject()) {
        throw ContentError(file.string(), json ? "it is not a JSON object" : problem);
    }
    return std::move(*json);
}

}  // namespace

Json ReadSettings(const std::filesystem::path& overrides) {
    Json settings = ReadObject(Resources::FindContent("settings.json").value_or("settings.json"));
    if (!overrides.empty()) {
        settings.Merge(ReadObject(overrides));
    }
    return settings;
}

Vec2 ParseScreenSize(std::string_view text) {
    const std::vector<std::string_view> sides = Split(text, 'x');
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
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        return std::filesystem::path(data) / "snuggery";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local/share/snuggery";
    }
    throw std::runtime_error("there is no home folder to save in: name one with --data");
}

}  // namespace snug
