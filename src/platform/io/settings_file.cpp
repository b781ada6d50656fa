#include "platform/io/settings_file.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace snug {
namespace {

// Far more than any settings need.
constexpr size_t kMostBytes = 1 << 20;
// Which an editor may put first in a text file of UTF-8.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A name so near a known one is taken for a typo of it.
constexpr size_t kMostTypoEdits = 2;

size_t Edits(std::string_view from, std::string_view to) {
    std::vector<size_t> row(to.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (size_t i = 1; i <= from.size(); ++i) {
        size_t diagonal = std::exchange(row[0], i);
        for (size_t j = 1; j <= to.size(); ++j) {
            const size_t substitution = diagonal + (from[i - 1] != to[j - 1]);
            diagonal = std::exchange(row[j], std::min({row[j] + 1, row[j - 1] + 1, substitution}));
        }
    }
    return row.back();
}

// Names that the defaults lack are still read by some parts, so only one that is a near miss of a
// default's is said to be wrong.
void WarnOfTypos(const Json& defaults, const Json& overrides, const std::filesystem::path& file) {
    for (const auto& [name, value] : overrides.AsObject()) {
        if (!defaults[name].IsNull()) {
            continue;
        }
        for (const auto& [known, ignored] : defaults.AsObject()) {
            if (Edits(name, known) <= kMostTypoEdits) {
                Log::Info("{}: the game knows no setting \"{}\", and ignores it; is it \"{}\"?",
                          file.string(), name, known);
                break;
            }
        }
    }
}

Json ReadObject(const std::filesystem::path& file) {
    std::string problem = "it cannot be read";
    const std::optional<std::string> text = ReadFile(file, kMostBytes);
    if (text && text->size() > kMostBytes) {
        throw ContentError(file.string(), "it is larger than 1 MB, which no settings are");
    }
    std::string_view body = text ? std::string_view(*text) : "";
    if (body.starts_with(kByteOrderMark)) {
        body.remove_prefix(kByteOrderMark.size());
    }
    std::optional<Json> json = text ? Json::ParseRelaxed(body, &problem) : std::nullopt;
    if (!json || !json->IsObject()) {
        throw ContentError(file.string(), json ? "it is not a JSON object" : problem);
    }
    return std::move(*json);
}

}  // namespace

Json ReadSettings(const std::filesystem::path& overrides) {
    Json settings = ReadObject(Resources::FindContent("settings.json").value_or("settings.json"));
    if (!overrides.empty()) {
        const Json laid = ReadObject(overrides);
        WarnOfTypos(settings, laid, overrides);
        settings.Merge(laid);
    }
    return settings;
}

}  // namespace snug
