#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "model/records/build_configuration_info.h"
#include "platform/core/runtime.h"

namespace snug {

class AdminApiManager;

// How the tools reach their services. The fields are keys of the settings.
struct AdminSettings : BaseModel {
    // The two secrets are taken from the environment where it has them.
    static AdminSettings Read(const Json& settings);

    std::string ApplicationKey;
    // Without an `AdminApiUrl`, the admin API is looked for on the host of the game's `ApiUrl`.
    std::string ApiUrl;
    std::string AdminApiUrl;
    std::string AdminUsername = "admin";
    std::string AdminAccessToken;  // or SNUGGERY_ADMIN_TOKEN
    // Whole seconds, from 1 to a day: any other is refused.
    float AdminTimeOut = 15;
    std::string TranslationApiUrl = "https://translation.googleapis.com/language/translate/v2";
    std::string TranslationApiKey;  // or SNUGGERY_TRANSLATION_KEY
    SNUG_RECORD(AdminSettings, BaseModel, ApplicationKey, ApiUrl, AdminApiUrl, AdminUsername,
                AdminAccessToken, AdminTimeOut, TranslationApiUrl, TranslationApiKey)
};

// The commands of `snuggery-admin`, on a run of their own. Each turns the frames until it has
// ended, and gives the text to print, or throws one clear line.
class AdminTool {
public:
    struct Options {
        Json settings;
        // The readable tables, and the content folder that their holder is packed into.
        std::filesystem::path tables;
        std::filesystem::path content;
        // Told about once a second how a long command is getting on.
        std::function<void(const std::string&)> onProgress;
        // Told of a setting that works but should not be used, such as a weak token.
        std::function<void(const std::string&)> onWarning;
    };

    explicit AdminTool(Options options);

    // Packs the tables first, so that what is uploaded is never older than they are.
    std::string UploadConfiguration(BuildConfigurationStatus status);
    std::string CurrentBuild();
    std::string UploadMaterial(const std::filesystem::path& file, const std::string& type,
                               const std::string& name, bool overwrite);
    std::string GetUser(const std::string& userId);
    std::string UpdateUserProfile(const std::string& userId, bool isTestUser);
    // The file holds a user as `GetUser` gives one, of which only `user_datas` counts.
    std::string UpdateUserData(const std::string& userId, const std::filesystem::path& file);
    std::string DeleteUser(const std::string& userId);
    // Writes what arrived into the tables, also when it then throws because some of it did not.
    std::string Translate(bool resetItems);

private:
    AdminApiManager& Manager();
    // A completion that makes its record the command's result.
    std::function<void(const BaseModel&)> TakeRecord();
    std::string AwaitResult();
    void RunUntil(const std::function<bool()>& isDone,
                  const std::function<std::string()>& progress);

    Options _options;
    AdminSettings _settings;
    std::optional<std::string> _result;
    std::optional<std::string> _failure;
    Runtime _runtime;
};

}  // namespace snug
