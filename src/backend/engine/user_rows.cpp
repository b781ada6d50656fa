#include <algorithm>
#include <limits>

#include "backend/adaptors/firebase_adaptor.h"
#include "backend/api/api_error_code.h"
#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/cache/runtime_parameters.h"
#include "backend/engine/engine_settings.h"
#include "backend/engine/tarn_engine_settings.h"
#include "backend/events/tarn_event_helper.h"
#include "backend/records/account_records.h"
#include "backend/tarn_adaptor.h"
#include "backend/tarn_engine.h"
#include "model/base/attributes.h"
#include "model/util/text.h"

namespace snug {
namespace {

constexpr const char* kVersionRow = "Version";

}  // namespace

std::string TarnEngine::LookUpRow(std::string_view name, std::string_view valueIfMissing) {
    const UserPointer user = GetUser();
    if (const UserData* row = user->FindUserData(name)) {
        return row->attr_value;
    }
    // The added row is accepted, but must not make some other change acceptable with it.
    const bool wasAccepted = HasAcceptedChecksum(*user);
    user->SetUserData(
        UserData(std::string(name), std::string(valueIfMissing), User::kEngineRowType));
    if (wasAccepted) {
        AcceptChecksum(*user);
    }
    return std::string(valueIfMissing);
}

int TarnEngine::LocalVersion() {
    return ParseInt(LookUpRow(kVersionRow, "0")).value_or(0);
}

int TarnEngine::VersionOf(const User& user) {
    const UserData* row = user.FindUserData(kVersionRow);
    return row ? ParseInt(row->attr_value).value_or(0) : 0;
}

UserData TarnEngine::VersionRow(int64_t version) {
    version = std::min<int64_t>(version, std::numeric_limits<int>::max());
    return UserData(kVersionRow, std::to_string(version), User::kEngineRowType);
}

void TarnEngine::UpdateUserData(UserData data, bool /*forceUpdate*/) {
    const int64_t version = LocalVersion();
    std::vector<UserData> rows;
    rows.push_back(std::move(data));
    if (rows.front().attr_name != kVersionRow) {
        rows.push_back(VersionRow(version + 1));
    }
    UpdateUserData(std::move(rows));
}

void TarnEngine::UpdateUserData(const BaseModel& obj, bool /*forceUpdate*/) {
    UpdateUserData({&obj});
}

void TarnEngine::UpdateUserData(std::initializer_list<const BaseModel*> records) {
    std::vector<UserData> rows;
    for (const BaseModel* obj : records) {
        BackgroundEnrichData(TarnAttributeHelper::ExtractUserDataFields(*obj));
        const std::string type(obj->TypeName());
        rows.emplace_back(User::TypedRowName(type), obj->ToJson(), type);
    }
    rows.push_back(VersionRow(LocalVersion() + 1));
    UpdateUserData(std::move(rows));
}

void TarnEngine::UpdateUserData(std::vector<UserData> userDatas) {
    if (userDatas.empty()) {
        return;
    }
    const char* counters = TarnEngineSettings::GAME_ENGINE_EVENT_COUNTER_CACHE;
    userDatas.emplace_back(User::TypedRowName(counters),
                           TarnEventHelper::GetInstance().ConvertEventCounterListToJson(),
                           counters);
    BackgroundEnrichData(std::move(userDatas));
    _hasDataUpdateNotSent = true;
    _hasDataUpdateNotSaved = true;
    AcceptChecksum(*GetUser());
}

void TarnEngine::BackgroundEnrichData(std::vector<UserData> userDatas) {
    const UserPointer user = GetUser();
    for (UserData& row : userDatas) {
        user->SetUserData(std::move(row));
    }
}

void TarnEngine::GetUserData(std::vector<std::string> userIdList, std::string dataName,
                             ApiResult<std::vector<UserData>> onCompleteCallback) {
    TarnAdaptor::GetUserDataByIds(std::move(userIdList), std::move(dataName),
                                  std::move(onCompleteCallback));
}

void TarnEngine::GetUserData(std::string userId, std::string dataName,
                             ApiResult<std::string> onCompleteCallback) {
    const auto passFirst = [onCompleteCallback](const std::vector<UserData>& rows) {
        CallIfGiven(onCompleteCallback, rows.empty() ? "" : rows.front().attr_value);
    };
    GetUserData(std::vector{std::move(userId)}, std::move(dataName), passFirst);
}

void TarnEngine::SaveUserDataToServer(const UserPointer& u, ApiResult<bool> onDone) {
    _hasDataUpdateNotSent = false;
    const std::string checksum = u->Checksum();
    const std::string accepted = RuntimeParameters::GetInstance().GetStringValule(
        TarnEngineSettings::GAME_ENGINE_USER_CHECKSUM);
    ApiUtils::Log("Current checksum: {} last checksum: {}", checksum, accepted);
    if (checksum != accepted) {
        ApiUtils::Log("SaveUserDataToServer: Checksum failed");
        InitDefaultUser();
        SetUser(GetUser(), true);
        _hasProfileUpdateNotSent = false;
        UpdateUserProfileToServer(GetUser(), true);
        CallIfGiven(onDone, false);
        return;
    }
    PushRows(*u, std::move(onDone));

    if (settings.isWorkingOnline && _isLogin && settings.useFirebaseAnalytic) {
        for (const UserData& row : u->user_datas) {
            if (row.attr_type == FBUserPropertyAttribute::target) {
                FirebaseAdaptor::UpdateUserProperty(row);
            }
        }
    }
}

void TarnEngine::PushRows(const User& u, ApiResult<bool> onDone) {
    const auto onSuccess = [this, onDone](const UpdateUserDataResponse&) {
        ApiUtils::Log("Success: Update user data");
        ResetSendable(ApiSettings::kUserDataThrottle);
        CallIfGiven(onDone, true);
    };
    const auto onError = [this, onDone](int status, const UpdateUserDataResponse* reply) {
        _hasDataUpdateNotSent |= status == kNoUsableReply;
        OnPushRefused(status, reply ? reply->User : std::nullopt);
        CallIfGiven(onDone, false);
    };
    const auto onTimeout = [this, onDone] {
        _hasDataUpdateNotSent = true;
        TimeoutHandler(ApiSettings::API_UPDATE_USER_DATA);
        CallIfGiven(onDone, false);
    };
    ApiCall call = ApiCall::For<UpdateUserDataResponse>(ApiSettings::API_UPDATE_USER_DATA,
                                                        onSuccess, onError, onTimeout, !onDone);
    call.sessionInvalidCallback = [onDone] { CallIfGiven(onDone, false); };
    UpdateUserDataRequest request;
    request.UserDatas = u.user_datas;
    SendApi(request, std::move(call));
}

void TarnEngine::OnPushRefused(int status, const std::optional<User>& serverUser) {
    ApiUtils::Log("Error: {}", status);
    if (status == ApiErrorCode::DataIntegrityFailed && IsAccount(serverUser)) {
        OverwriteUserDataOnDataIntegrityFailed(*serverUser);
    }
}

}  // namespace snug
