/*
 * Finds texts for a start that failed by reading the shipped tables straight from disk, one JSON
 * row per line. The problem's kind gives a dialog id, the id gives a row, and the locales, tried
 * in order, pick the text within it. A missing table file or row counts as not found, and the
 * player then gets the problem's own words alone.
 */
#include "game/localisation/start_texts.h"

#include <algorithm>
#include <fstream>
#include <utility>

#include "platform/core/json.h"
#include "platform/core/resources.h"

namespace snug {

int StartProblemDialog(StartProblem::Kind kind) {
    using Kind = StartProblem::Kind;
    constexpr std::pair<Kind, int> kDialogs[] = {
        {Kind::NewerSave, 575},      {Kind::UnknownSave, 576}, {Kind::SaveInUse, 580},
        {Kind::FolderUnusable, 581}, {Kind::SaveLocked, 582},  {Kind::DiskFull, 583},
    };
    const auto* told = std::ranges::find(kDialogs, kind, &std::pair<Kind, int>::first);
    return told == std::end(kDialogs) ? -1 : told->second;
}

namespace {

std::optional<Json> ShippedRow(const char* table, int id) {
    for (const std::filesystem::path& folder : Resources::DefaultFolders()) {
        std::ifstream rows(folder / "tables" / table);
        // A line that does not parse is passed over, and the first folder with a matching row
        // wins.
        for (std::string line; std::getline(rows, line);) {
            std::optional<Json> row = Json::Parse(line);
            if (row && (*row)["id"].AsInt() == id) {
                return row;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ShippedLanguageCode(int slot) {
    const std::optional<Json> row = ShippedRow("languages.jsonl", slot);
    if (!row || !(*row)["code"].IsString()) {
        return std::nullopt;
    }
    return (*row)["code"].AsString();
}

std::string LanguageCodeOf(const std::string& locale) {
    if (locale.starts_with("zh")) {
        return "zh-CN";
    }
    // "pt_BR.UTF-8" gives "pt"; a locale with none of these marks is kept whole, since substr then
    // runs to the end.
    return locale.substr(0, locale.find_first_of("_.@"));
}

std::string ShippedText(int dialogId, const std::vector<std::string>& locales) {
    const std::optional<Json> row = ShippedRow("dialogs.jsonl", dialogId);
    if (!row) {
        return "";
    }
    const Json& names = (*row)["name"];
    for (const std::string& locale : locales) {
        // A row without a text in this language leaves the choice to the next locale, and English
        // comes after the last.
        if (const Json* text = names.Find(LanguageCodeOf(locale)); text && text->IsString()) {
            return text->AsString();
        }
    }
    return names["en"].AsString();
}

std::string StartProblemText(const StartProblem& problem, const std::vector<std::string>& locales) {
    const std::string told = ShippedText(StartProblemDialog(problem.kind), locales);
    return told.empty() ? problem.what() : told + "\n\n" + problem.what();
}

}  // namespace snug
