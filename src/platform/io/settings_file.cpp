#include "platform/io/settings_file.h"

#include "platform/core/resources.h"

namespace snug {
namespace {

// Far more than any settings need.
constexpr size_t kMostBytes = 1 << 20;

Json ReadObject(const std::filesystem::path& file) {
    std::string problem = "it cannot be read";
    const std::optional<std::string> text = ReadFile(file, kMostBytes);
    if (text && text->size() > kMostBytes) {
        throw ContentError(file.string(), "it is larger than 1 MB, which no settings are");
    }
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

}  // namespace snug
