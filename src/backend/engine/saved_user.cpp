#include "backend/api/api_handler.h"
#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/cache/runtime_parameters.h"
#include "backend/engine/engine_settings.h"
#include "backend/engine/tarn_engine_settings.h"
#include "backend/events/tarn_event_helper.h"
#include "backend/tarn_engine.h"
#include "platform/io/device.h"
#include "platform/io/save_store.h"

namespace snug {
namespace {

constexpr const char* kUserKey = TarnEngineSettings::GAME_ENGINE_USER;
constexpr const char* kChecksumKey = TarnEngineSettings::GAME_ENGINE_USER_CHECKSUM;
constexpr const char* kUnreadableUserKey = "GameEngineUserUnreadable";
// Says that the saved user is enciphered with the current key.
constexpr const char* kConfigVersionKey = "ConfigVersion";
constexpr const char* kConfigVersion = "1.0";

// The engine's key, behind one of the keys that are derived from the device's id.
std::string RecordKey(std::string_view parameter) {
    return RuntimeParameters::GetInstance().GetStringValule(parameter) +
           EngineSettings::Get().EncryptKey;
}

void MarkConfigVersion() {
    if (!SaveStore::Get().Exists(kConfigVersionKey)) {
        SaveStore::Get().SaveRaw(kConfigVersionKey, kConfigVersion);
    }
}

// Behind the login panel the game still holds the player who signed out or was deleted, and goes on
// storing them. Saved into the blank user, they would be back at the next start.
bool IsBlankUserAfterSignOut(const User& user) {
    return user.id == User().id && RuntimeParameters::GetInstance().GetIntValule(
                                       TarnEngineSettings::GAME_ENGINE_IS_SIGN_OUT) == 1;
}

void TakeTestIdentity(User& user, const EngineSettings& settings) {
    switch (settings.loginMethod) {
        case ClientLoginMethod::LOGIN_FACEBOOK:
            user.facebook_id = settings.TestFacebookID;
            break;
        case ClientLoginMethod::LOGIN_GOOGLE:
            user.email_token = settings.TestEmail;
            user.email = settings.TestEmail;
            break;
        case ClientLoginMethod::LOGIN_APPLE:
            user.email_token = settings.TestAppleToken;
            break;
        default:
            return;
    }
    user.authentication_method = std::to_string(static_cast<int>(settings.loginMethod));
}

}  // namespace

std::shared_ptr<User> TarnEngine::GetUser() const {
    const auto user = RuntimeParameters::GetInstance().GetParam<UserPointer>(kUserKey);
    return user ? user : std::make_shared<User>();
}

const std::string& TarnEngine::GetEncryptKey() const {
    return settings.EncryptKey;
}

void TarnEngine::InitDefaultUser() {
    ApiUtils::Log("Load user from application data: ");
    UserPointer user = settings.resetUserDataOnStart ? nullptr : ReadSavedUser();
    if (!user) {
        user = DefaultUser();
        user->id = User().id;
        if (settings.resetUserDataOnStart && settings.TestMode) {
            TakeTestIdentity(*user, settings);
        }
    }
    SetUser(user, true);
    MarkConfigVersion();
    ApiUtils::Log("User data after default load: {}", ApiUtils::MaskJson(user->ToJson()));
    TarnEventHelper::GetInstance().LoadUserValueProfile();
    OnLocalUserLoadComplete();
}

void TarnEngine::ReloadUserFromFile() {
    ApiUtils::Log("ReloadUserFromFile due to integrity ");
    const UserPointer saved = ReadSavedUser();
    SetUser(saved ? saved : DefaultUser(), true);
    MarkConfigVersion();
}

TarnEngine::UserPointer TarnEngine::DefaultUser() const {
    return std::make_shared<User>(
        GetApplicationDataItem<User>(TarnEngineSettings::GAME_ENGINE_DEFAULT_USER_DATA)
            .value_or(User()));
}

TarnEngine::UserPointer TarnEngine::ReadSavedUser() const {
    SaveStore& store = SaveStore::Get();
    Device& device = Device::Get();
    const std::optional<std::string> saved = store.LoadRaw(kUserKey);
    if (!saved) {
        device.SettleIdentifier(device.uniqueIdentifier);
        return nullptr;
    }
    // Every key is tried whatever "ConfigVersion" says, since a crash can come between its write
    // and the user's. A wrong key never gives JSON.
    for (const std::string& key : {RecordKey(ApiSettings::API_KEY), settings.EncryptKey,
                                   RecordKey(ApiSettings::LOCAL_DATA_ENCRYPT_KEY)}) {
        if (std::optional<User> user = BaseModel::CreatFromEncryptJson<User>(*saved, key)) {
            device.SettleIdentifier(device.uniqueIdentifier);
            return std::make_shared<User>(std::move(*user));
        }
    }
    // Of two good copies of the device id that differ, the one that opens the saved user is the
    // device's.
    if (const std::optional<std::string> other = device.otherIdentifier) {
        for (const std::string& version : {settings.ApiVersion, settings.LocalDataKeyVersion}) {
            const std::string key = ApiUtils::GenerateApiKey(*other, version) + settings.EncryptKey;
            if (std::optional<User> user = BaseModel::CreatFromEncryptJson<User>(*saved, key)) {
                device.SettleIdentifier(*other);
                ApiHandler::Initialize();
                return std::make_shared<User>(std::move(*user));
            }
        }
        device.SettleIdentifier(device.uniqueIdentifier);
    }
    ApiUtils::Log("Decrypt information failed.");
    store.KeepUnreadable(kUnreadableUserKey, *saved);
    return nullptr;
}

void TarnEngine::SetUser(const UserPointer& u, bool dueToIntegrityCheck) {
    if (!dueToIntegrityCheck && !HasAcceptedChecksum(*u)) {
        ApiUtils::Log("SetUser: Checksum failed");
        RecoverSavedUser();
        return;
    }
    RuntimeParameters::GetInstance().SetParam(kUserKey, u);
    AcceptChecksum(*u);
    SaveUserDataToCache(*u, true);
}

void TarnEngine::SaveUserDataToCache(const User& u, bool dueToIntegrityCheck) {
    _hasDataUpdateNotSaved = false;
    if (!dueToIntegrityCheck && !HasAcceptedChecksum(u)) {
        ApiUtils::Log("SaveUserDataToCache: Checksum failed");
        RecoverSavedUser();
    } else if (!settings.resetUserDataOnStart &&
               (dueToIntegrityCheck || !IsBlankUserAfterSignOut(u))) {
        SaveStore::Get().SaveRaw(kUserKey, u.ToEncryptedJson(SavedRecordKey()));
    }
}

std::string TarnEngine::SavedRecordKey() const {
    return RecordKey(ApiSettings::API_KEY);
}

bool TarnEngine::HasAcceptedChecksum(const User& u) {
    return u.Checksum() == RuntimeParameters::GetInstance().GetStringValule(kChecksumKey);
}

void TarnEngine::AcceptChecksum(const User& u) {
    RuntimeParameters::GetInstance().SetParam(kChecksumKey, u.Checksum());
}

void TarnEngine::RecoverSavedUser() {
    ReloadUserFromFile();
    _hasProfileUpdateNotSent = false;
    UpdateUserProfileToServer(GetUser(), true);
}

}  // namespace snug
