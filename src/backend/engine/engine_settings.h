#pragma once

#include <string>
#include <vector>

#include "model/records/user.h"

namespace snug {

// How the backend client is set up. The fields are keys of content/settings.json.
struct EngineSettings : BaseModel {
    // This run's, read from `Runtime::Settings()` on first use.
    static EngineSettings& Get();
    // Throws ContentError for a value of the wrong kind, or a key that must not be empty.
    static EngineSettings Read(const Json& settings);

    // An address that starts with "/" lies on the backend's host, wherever that is in this run.
    std::string ResolveUrl(const std::string& url) const;

    std::string ApplicationSecretKey;
    std::string ApplicationKey;
    std::string ApiVersion;
    std::string ApiUrl = "http://localhost:8080/portal/api";
    // Base addresses. An empty one stands for the backend's host.
    std::vector<std::string> TimeServers = {"", "", ""};
    float TimeOut = 30;
    // Enciphers what is saved. Changing it, or `ApiVersion`, makes saved users unreadable.
    std::string EncryptKey;
    // Derives the key of users that older versions saved.
    std::string LocalDataKeyVersion;

    bool TestMode = false;
    std::string TestFacebookID;
    std::string TestEmail;
    std::string TestAppleToken;
    ClientLoginMethod loginMethod = ClientLoginMethod::LOGIN_DEVICE_UUID;

    bool isLocalApplicationData = true;
    // For development: every run starts with a new user, and saves none.
    bool resetUserDataOnStart = true;
    bool isWorkingOnline = false;
    std::string googleWebClientId;
    std::string IronSourceAppKey;
    bool useFirebaseAnalytic = false;
    bool useFirebaseApplicationData = false;
    bool useFirebaseStorage = false;
    bool useFirebaseRealtimeDatabase = false;
    // Resource paths of texts.
    std::string gameConfigText;
    std::vector<std::string> localApplicationDataFiles;
    SNUG_RECORD(EngineSettings, BaseModel, ApplicationSecretKey, ApplicationKey, ApiVersion, ApiUrl,
                TimeServers, TimeOut, EncryptKey, LocalDataKeyVersion, TestMode, TestFacebookID,
                TestEmail, TestAppleToken, loginMethod, isLocalApplicationData,
                resetUserDataOnStart, isWorkingOnline, googleWebClientId, IronSourceAppKey,
                useFirebaseAnalytic, useFirebaseApplicationData, useFirebaseStorage,
                useFirebaseRealtimeDatabase, gameConfigText, localApplicationDataFiles)
};

}  // namespace snug
