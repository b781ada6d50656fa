/*
 * Gathers facts about the machine from the environment, the settings and uname, and hands
 * addresses to the desktop's opener. The constructor does the gathering: LocaleViews feeds
 * LanguagesOf, and an id that the settings do not give comes from LastingDeviceId, which compares
 * the save with a file in the data folder. If those hold two different good ids, both stay in the
 * object, and neither copy is overwritten here until SettleIdentifier is called with the one to
 * keep. OpenUrl checks an address before urlOpener gets it.
 */
#include "platform/io/device.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ranges>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/core/text.h"
#include "platform/io/files.h"
#include "platform/io/save_store.h"

namespace snug {
namespace {

// The start of a locale's name, and its language. The first that fits counts.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"},
    {"ar", "Arabic"},
    {"be", "Belarusian"},
    {"bg", "Bulgarian"},
    {"ca", "Catalan"},
    {"cs", "Czech"},
    {"da", "Danish"},
    {"de", "German"},
    {"el", "Greek"},
    {"en", "English"},
    {"eo", "Esperanto"},
    {"es", "Spanish"},
    {"et", "Estonian"},
    {"fa", "Persian"},
    {"fil", "Filipino"},
    {"fi", "Finnish"},
    {"fr", "French"},
    {"he", "Hebrew"},
    {"hi", "Hindi"},
    {"hr", "Croatian"},
    {"hu", "Hungarian"},
    {"hy", "Armenian"},
    {"id", "Indonesian"},
    {"is", "Icelandic"},
    {"it", "Italian"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"lt", "Lithuanian"},
    {"lv", "Latvian"},
    {"nb", "Norwegian"},
    {"nl", "Dutch"},
    {"nn", "Norwegian"},
    {"pl", "Polish"},
    {"pt", "Portuguese"},
    {"ro", "Romanian"},
    {"ru", "Russian"},
    {"sk", "Slovak"},
    {"sl", "Slovenian"},
    {"sr", "Serbian"},
    {"sv", "Swedish"},
    {"sw", "Swahili"},
    {"th", "Thai"},
    {"tl", "Filipino"},
    {"tr", "Turkish"},
    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
    {"zh_TW", "Chinese (Traditional)"},
    {"zh_HK", "Chinese (Traditional)"},
    {"zh", "Chinese (Simplified)"},
    {"C", "English"},
    {"POSIX", "English"}};

// The views point into the environment's own text, so they hold only while those variables are not
// changed; LocaleNames copies them into strings for its callers. The result is never empty.
std::vector<std::string_view> LocaleViews() {
    std::vector<std::string_view> names;
    if (const char* list = std::getenv("LANGUAGE")) {
        for (const auto part : std::views::split(std::string_view(list), ':')) {
            if (!part.empty()) {
                names.emplace_back(part.begin(), part.end());
            }
        }
    }
    // The first of these that is set and not empty decides alone, in the order POSIX gives them:
    // with LC_ALL=vi_VN and LANG=en_US, only vi_VN is added.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) {
            names.emplace_back(value);
            return names;
        }
    }
    names.emplace_back("C");
    return names;
}

// A start fits only when the name ends there or goes on with "_", "." or "@", so "fil_PH" is not
// taken for "fi". "zh_TW.UTF-8" fits both "zh_TW" and "zh", which is why the longer entries must
// stand before "zh" in the table.
std::optional<std::string> LanguageOf(std::string_view locale) {
    for (const auto& [start, name] : kLanguages) {
        if (locale.starts_with(start) &&
            (locale == start || locale.find_first_of("_.@", start.size()) == start.size())) {
            return std::string(name);
        }
    }
    return std::nullopt;
}

// Keeps the order of the locales and does not remove repeats: "en_US" followed by "en" gives
// English twice.
std::vector<std::string> LanguagesOf(const std::vector<std::string_view>& locales) {
    std::vector<std::string> languages;
    for (const std::string_view locale : locales) {
        if (const std::optional<std::string> language = LanguageOf(locale)) {
            languages.push_back(*language);
        }
    }
    return languages;
}

// A value that is not a string counts as not set, just like an empty one, so a number given for
// the version leaves the fallback in place.
std::string Setting(std::string_view name, std::string fallback) {
    const Json& value = Runtime::Settings()[name];
    return value.IsString() && !value.AsString().empty() ? value.AsString() : fallback;
}

// Takes the address by value because the argument list needs writable characters. The address goes
// to the program as one argument with no shell between, so characters such as "&" in it keep their
// plain meaning.
void StartBrowser(std::string url) {
    std::string program = "xdg-open";
    char* const arguments[] = {program.data(), url.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        Log::Error("Cannot open {}: xdg-open is not installed", url);
        return;
    }
    // Somebody must wait for the child, or it stays as a zombie once it ends. A detached thread
    // does so without holding up the caller.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

// The key within the save. The setting that the constructor reads has the same name but is a
// separate value.
constexpr const char* kSavedIdKey = "DeviceId";

std::filesystem::path IdFile() {
    return Runtime::Options().dataFolder / "device-id";
}

// The saved user is enciphered with the id, and the backend knows the player's device by it. So it
// is kept in the save as well as beside it, and either copy brings the other back. A copy counts
// only when it has an id's form: a damaged one must not take the place of the player's login. Two
// good ones that differ are both kept until the saved user shows which is the device's: the save's
// is tried first, and the other comes second.
std::pair<std::string, std::optional<std::string>> LastingDeviceId() {
    const std::filesystem::path file = IdFile();
    SaveStore& store = SaveStore::Get();
    const std::optional<std::string> saved = store.LoadRaw(kSavedIdKey);
    if (!saved || !IsLastingId(*saved)) {
        if (saved) {
            Log::Info("The save's copy of the device id is damaged, and {} is taken",
                      file.string());
        }
        // Gives the file's id if it has a good one, and otherwise makes one and writes it there,
        // so after the next line both places agree.
        const std::string id = LastingId(file);
        store.SaveRaw(kSavedIdKey, id);
        return {id, std::nullopt};
    }
    // The file ends in a line break, which must go before the two are compared. A missing file
    // reads as empty text, which is no id.
    const std::string kept(Trim(ReadOwnFile(file).value_or("")));
    if (IsLastingId(kept) && kept != *saved) {
        return {*saved, kept};
    }
    // Here a difference means that the file's text is missing or not an id, since two good ids
    // that differ have already returned. The save's id replaces it.
    if (kept != *saved) {
        WriteWholeFile(file, *saved + "\n", FileAccess::Private);
    }
    return {*saved, std::nullopt};
}

}  // namespace

std::vector<std::string> LocaleNames() {
    const std::vector<std::string_view> views = LocaleViews();
    return {views.begin(), views.end()};
}

Device& Device::Get() {
    return Runtime::Service<Device>();
}

// Members are initialised in the order the class declares them, so systemLanguages must stay
// declared before systemLanguage, which reads its first entry.
Device::Device()
    : uniqueIdentifier(Setting("DeviceId", "")),
      systemLanguages(LanguagesOf(LocaleViews())),
      systemLanguage(systemLanguages.empty() ? "Unknown" : systemLanguages.front()),
      applicationVersion(Setting("ApplicationVersion", "1.0")),
      applicationIdentifier(Setting("ApplicationIdentifier", "snuggery")) {
    // An id from the settings leaves the save and the file untouched, and otherIdentifier stays
    // empty, so SettleIdentifier then does nothing.
    if (uniqueIdentifier.empty()) {
        std::tie(uniqueIdentifier, otherIdentifier) = LastingDeviceId();
    }
    // If the call fails, platform and model stay empty.
    if (utsname system{}; uname(&system) == 0) {
        platform = system.sysname;
        model = system.machine;
    }
    if (!Runtime::Options().headless) {
        urlOpener = StartBrowser;
    }
}

void Device::SettleIdentifier(const std::string& id) {
    if (!otherIdentifier) {
        return;
    }
    // Must come before the reset below, since the message is chosen by comparing with
    // otherIdentifier.
    Log::Info(
        "The device id beside the save and the one in it differ; the one {} it opens the "
        "saved user, or none does",
        id == *otherIdentifier ? "beside the save is kept, since" : "in the save is kept:");
    uniqueIdentifier = id;
    otherIdentifier.reset();
    SaveStore::Get().SaveRaw(kSavedIdKey, id);
    WriteWholeFile(IdFile(), id + "\n", FileAccess::Private);
}

void Device::OpenUrl(const std::string& url) const {
    // Addresses come from the backend too, and the opener would as soon run a local file.
    constexpr std::string_view kSchemes[] = {"https://", "http://", "mailto:"};
    if (std::ranges::none_of(kSchemes, [&](auto scheme) { return url.starts_with(scheme); })) {
        Log::Info("Not opening \"{}\": it is no web or mail address", url);
        return;
    }
    Log::Info("Open URL: {}", url);
    if (urlOpener) {
        urlOpener(url);
    }
}

}  // namespace snug
