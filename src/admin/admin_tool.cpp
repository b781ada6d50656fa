/*
 * Runs each admin command as one blocking call over a runtime that moves only when its frames are
 * turned. A command that talks to the backend takes the shared client from Manager(), starts one
 * operation, and waits in AwaitResult until a callback has filled _result or _failure. Manager()
 * clears both, so it has to come before the operation is started. Translate uses no admin client:
 * it waits on a component of its own and writes the outcome back to the tables and the content
 * folder.
 */
#include "admin/admin_tool.h"

#include <fmt/core.h>

#include <chrono>
#include <thread>

#include "admin/api/admin_api_manager.h"
#include "admin/configuration_files.h"
#include "admin/translation/google_helper.h"
#include "admin/translation/translate_manager.h"
#include "game/tables/configuration_check.h"
#include "game/tables/data_holder.h"
#include "game/tables/table_sources.h"
#include "model/base/settings_record.h"
#include "model/util/text.h"
#include "platform/core/object.h"
#include "platform/core/resources.h"
#include "platform/io/digest.h"

namespace snug {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Duration = std::chrono::duration<float>;

constexpr Duration kProgressInterval(1);
constexpr int kLongestTimeOut = 24 * 60 * 60;

RuntimeOptions RunOptionsFor(const AdminTool::Options& options) {
    RuntimeOptions run{.contentFolders = {options.content}, .settings = options.settings};
    // The tools save nothing of their own, so they need no data folder, nor an id kept in one.
    run.settings.Set("DeviceId", "snuggery-admin");
    return run;
}

}  // namespace

AdminSettings AdminSettings::Read(const Json& settings) {
    AdminSettings read;
    ReadSettingsInto(read, settings);
    // The environment is read after the settings, so that its values win over theirs.
    TakeFromEnvironment("SNUGGERY_ADMIN_TOKEN", read.AdminAccessToken);
    TakeFromEnvironment("SNUGGERY_TRANSLATION_KEY", read.TranslationApiKey);
    // Under one second, the HTTP client would take the time-out for none at all.
    if (!(read.AdminTimeOut >= 1 && read.AdminTimeOut <= kLongestTimeOut)) {
        // The range is tested in negated form so that NaN, which fails both comparisons, ends here
        // too. 1 and 86400 pass; 0.5 and 86401 are refused.
        throw ContentError(
            "settings", fmt::format("AdminTimeOut must be from 1 to {} seconds", kLongestTimeOut));
    }
    // With neither address given, AdminApiUrl stays empty and Manager() leaves the client its own
    // default.
    if (read.AdminApiUrl.empty() && !read.ApiUrl.empty()) {
        read.AdminApiUrl = OriginOf(read.ApiUrl) + "/portal/api";
    }
    return read;
}

// The fields are built in the order of their declaration: the settings are read from the stored
// options, and bad ones throw before the runtime starts. The runtime, declared last, is also
// destroyed first, while the fields that callbacks write to still exist.
AdminTool::AdminTool(Options options)
    : _options(std::move(options)),
      _settings(AdminSettings::Read(_options.settings)),
      _runtime(RunOptionsFor(_options)) {
    // An empty token is no error yet, since Translate works without one; Manager() refuses it when
    // a command needs it.
    if (!_settings.AdminAccessToken.empty() && IsWeakSecret(_settings.AdminAccessToken)) {
        CallIfGiven(_options.onWarning,
                    "the access token is weak; make one with `openssl rand -hex 16`");
    }
}

std::string AdminTool::UploadConfiguration(BuildConfigurationStatus status) {
    // Taken first, so that a missing token stops the command before any file is written.
    AdminApiManager& manager = Manager();
    const GameConfigurationHolder holder = PackTables(_options.tables);
    // Before anything is written, so that a refused configuration reaches no game, not even ours.
    CheckConfiguration(holder.ToJson());
    // The client reads the published file back from this folder, so the files must be written
    // before the upload starts.
    WriteConfigurationFiles(holder, _options.content);
    if (status == BuildConfigurationStatus::Published) {
        manager.PublishConfiguration(TakeRecord());
    } else {
        manager.UploadWIPConfiguration(TakeRecord());
    }
    return AwaitResult();
}

std::string AdminTool::CurrentBuild() {
    Manager().GetCurrentConfigurationInfo(TakeRecord());
    return AwaitResult();
}

std::string AdminTool::UploadMaterial(const std::filesystem::path& file, const std::string& type,
                                      const std::string& name, bool overwrite) {
    AdminApiManager& manager = Manager();
    // A bare "a.png" has an empty parent path, and the client would then look for "/a.png" at the
    // root. Made absolute from /work, it gives the folder "/work" and the name "/a.png". Manager()
    // sets the folder back for the next command.
    const std::filesystem::path path = std::filesystem::absolute(file);
    manager.dataFolder = path.parent_path();
    manager.UploadMaterial("/" + path.filename().string(), type, name, overwrite,
                           [&](const std::string& url) { _result = manager.ResolveUrl(url); });
    return AwaitResult();
}

std::string AdminTool::GetUser(const std::string& userId) {
    Manager().GetUserInfo(userId, TakeRecord());
    return AwaitResult();
}

std::string AdminTool::UpdateUserProfile(const std::string& userId, bool isTestUser) {
    User user;
    user.id = userId;
    // The record keeps this flag as text, which the client compares with "true".
    user.is_test_user = isTestUser ? "true" : "false";
    Manager().AdminUpdateUserProfile(user, TakeRecord());
    return AwaitResult();
}

std::string AdminTool::UpdateUserData(const std::string& userId,
                                      const std::filesystem::path& file) {
    User user;
    // An unreadable file is parsed as empty text, so it ends in the same error as a file without
    // usable rows.
    const std::optional<Json> json = Json::ParseRelaxed(ReadFile(file).value_or(""));
    if (!json || !user.ReadJson(*json) || user.user_datas.empty()) {
        throw ContentError(file.string(), "it is not a readable user with rows in user_datas");
    }
    // The id asked for replaces the one in the file, so rows saved from one user can be given to
    // another.
    user.id = userId;
    Manager().AdminUpdateUserData(user, [&] {
        // The count is of the rows sent; the reply brings none.
        _result = fmt::format("Updated {} rows of user {}", user.user_datas.size(), userId);
    });
    return AwaitResult();
}

std::string AdminTool::DeleteUser(const std::string& userId) {
    Manager().DeleteUserForTest(userId, [&] { _result = "Deleted user " + userId; });
    return AwaitResult();
}

std::string AdminTool::Translate(bool resetItems) {
    if (_settings.TranslationApiKey.empty()) {
        throw std::runtime_error("no translation key: set SNUGGERY_TRANSLATION_KEY");
    }
    WriteConfigurationFiles(PackTables(_options.tables), _options.content);
    Object& tools = Object::Create("Translation");
    const std::string& url = _settings.TranslationApiUrl;
    // The key joins whatever query the address has: "/v2" becomes "/v2?key=K", and "/v2?a=1"
    // becomes "/v2?a=1&key=K".
    tools.Add<GoogleHelper>().TranslationApiUrl =
        url + (url.find('?') == url.npos ? "?key=" : "&key=") + _settings.TranslationApiKey;
    TranslateManager& fill = tools.Add<TranslateManager>();
    fill.isResetItem = resetItems;
    RunUntil(
        [&] { return fill.IsDone(); },
        [&] { return fmt::format("{} translated, {} failed", fill.loadProgress, fill.failCount); });

    const GameConfigurationHolder& holder = *DataHolder::Instance().gameConfigurations;
    WriteTextsToTables(holder, _options.tables);
    WriteConfigurationFiles(holder, _options.content);
    if (fill.failCount > 0) {
        throw std::runtime_error(fmt::format("{} of {} translations failed; the other {} are saved",
                                             fill.failCount, fill.loadCount, fill.loadProgress));
    }
    return fmt::format("Saved {} translations in {}", fill.loadProgress, _options.tables.string());
}

AdminApiManager& AdminTool::Manager() {
    if (_settings.AdminAccessToken.empty()) {
        throw std::runtime_error("no access token: set SNUGGERY_ADMIN_TOKEN");
    }
    // Adding the component makes it the instance through OnCreated, which the dereference below
    // relies on. Later commands reuse it, with all settings applied afresh.
    if (!AdminApiManager::instance) {
        Object::Create("Admin").Add<AdminApiManager>();
    }
    AdminApiManager& manager = *AdminApiManager::instance;
    manager.ApplicationKey = _settings.ApplicationKey;
    manager.ApiUrl = _settings.AdminApiUrl.empty() ? manager.ApiUrl : _settings.AdminApiUrl;
    manager.Username = _settings.AdminUsername;
    manager.AccessToken = _settings.AdminAccessToken;
    manager.TimeOut = _settings.AdminTimeOut;
    manager.dataFolder = _options.content;
    manager.onFailure = [this](const std::string& line) { _failure = line; };
    // Must follow the token's assignment and come before any request is built, because a request
    // reads the token from the runtime parameters as it is constructed.
    manager.Initialize();
    // An outcome left from the command before would make AwaitResult return at once with the wrong
    // text.
    _result = _failure = std::nullopt;
    return manager;
}

std::function<void(const BaseModel&)> AdminTool::TakeRecord() {
    return [this](const BaseModel& record) { _result = record.ToJson(); };
}

std::string AdminTool::AwaitResult() {
    const auto progress = [] {
        return fmt::format("{:.0f}% sent", 100 * AdminApiManager::instance->uploadProgress);
    };
    RunUntil([this] { return _result || _failure; }, progress);
    // A failure wins if both are set.
    if (_failure) {
        throw std::runtime_error(*_failure);
    }
    return *_result;
}

// The condition is tested before the first sleep, so work that is already done costs no frame.
// There is no time limit here: a command ends by its own result or failure.
void AdminTool::RunUntil(const std::function<bool()>& isDone,
                         const std::function<std::string()>& progress) {
    auto lastReport = SteadyClock::now();
    while (!isDone()) {
        std::this_thread::sleep_for(Duration(Time::kFrame));
        _runtime.Frame();
        // A routine stopped by an error may leave the condition unmet for good, so the error count
        // is what ends the loop then.
        if (Runtime::ExceptionCount() > 0) {
            throw std::runtime_error("stopped by an error; SNUGGERY_LOG=1 shows it");
        }
        if (SteadyClock::now() - lastReport >= kProgressInterval) {
            lastReport = SteadyClock::now();
            CallIfGiven(_options.onProgress, progress());
        }
    }
}

}  // namespace snug
