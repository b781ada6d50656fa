#include "app/start_up_failure.h"

#include "game/localisation/start_texts.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/io/device.h"
#include "platform/io/save_store.h"
#include "platform/io/start_problem.h"

namespace snug {
namespace {

// The code of the language that the player chose, as the game keeps it beside the save. Nothing
// that stands in the way of the start is opened for it.
std::optional<std::string> ChosenLanguage(const std::filesystem::path& dataFolder) {
    constexpr const char* kLanguageKey = "Language";
    const std::filesystem::path file = dataFolder / "preferences.db";
    std::error_code absent;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, absent))) {
        return std::nullopt;
    }
    try {
        const std::optional<int> slot = SaveStore(file).Load<int>(kLanguageKey);
        return slot ? ShippedLanguageCode(*slot) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::string StartUpFailureText(const std::exception& error,
                               const std::filesystem::path& dataFolder) {
    const auto* problem = dynamic_cast<const StartProblem*>(&error);
    if (!problem) {
        return error.what();
    }
    try {
        std::vector<std::string> locales = LocaleNames();
        if (const std::optional<std::string> chosen = ChosenLanguage(dataFolder)) {
            locales.insert(locales.begin(), *chosen);
        }
        return StartProblemText(*problem, locales);
    } catch (const std::exception& failure) {
        Log::Error("The tables cannot tell why the game did not start: {}", failure.what());
        return error.what();
    }
}

}  // namespace snug
