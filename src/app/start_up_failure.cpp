#include "app/start_up_failure.h"

#include <ranges>

#include "game/tables/data_holder.h"
#include "game/tables/game_configuration_holder.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/io/database.h"
#include "platform/io/device.h"
#include "platform/io/save_store.h"

namespace snug {
namespace {

constexpr int kNewerSaveText = 575;
constexpr int kUnknownSaveText = 576;

std::optional<int> TextFor(const std::exception& error) {
    const auto* database = dynamic_cast<const DatabaseError*>(&error);
    if (!database) {
        return std::nullopt;
    }
    switch (database->cause) {
        case DatabaseError::Cause::NewerVersion:
            return kNewerSaveText;
        case DatabaseError::Cause::UnknownLayout:
            return kUnknownSaveText;
        default:
            return std::nullopt;
    }
}

// The language that the player chose, as the game keeps it beside the save. Nothing that stands in
// the way of the start is opened for it.
std::optional<int> ChosenLanguage(const std::filesystem::path& dataFolder) {
    constexpr const char* kLanguageKey = "Language";
    const std::filesystem::path file = dataFolder / "preferences.db";
    std::error_code absent;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, absent))) {
        return std::nullopt;
    }
    try {
        return SaveStore(file).Load<int>(kLanguageKey);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// In the language that the player chose, else in the first of the player's languages that the
// game offers, else in the tables' first.
std::string InPlayersLanguage(int text, const std::filesystem::path& dataFolder) {
    std::optional<GameConfigurationHolder> holder = GameConfigurationHolder::Shipped();
    if (!holder) {
        return "";
    }
    DataHolder tables;
    tables.Build(std::move(*holder));
    const Texts names = tables.languages->GetNameList(false);
    const std::optional<int> chosen = ChosenLanguage(dataFolder);
    int slot = chosen && *chosen >= 0 && *chosen < std::ssize(names) ? *chosen : 0;
    for (const std::string& language : chosen ? Texts() : SystemLanguages()) {
        if (const auto found = std::ranges::find(names, Trim(language), Trim);
            found != names.end()) {
            slot = static_cast<int>(found - names.begin());
            break;
        }
    }
    const std::shared_ptr<Dialog> row = tables.dialogs->Find(text);
    if (!row) {
        return "";
    }
    const std::string words = row->GetName(slot);
    return words.empty() ? row->GetName(0) : words;
}

}  // namespace

std::string StartUpFailureText(const std::exception& error,
                               const std::filesystem::path& dataFolder) {
    const std::optional<int> text = TextFor(error);
    if (!text) {
        return error.what();
    }
    try {
        const std::string words = InPlayersLanguage(*text, dataFolder);
        return words.empty() ? error.what() : words + "\n\n" + error.what();
    } catch (const std::exception& failure) {
        Log::Error("The tables cannot tell why the game did not start: {}", failure.what());
        return error.what();
    }
}

}  // namespace snug
