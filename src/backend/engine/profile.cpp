#include "backend/adaptors/firebase_adaptor.h"
#include "backend/api/api_error_code.h"
#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/api/operation.h"
#include "backend/engine/engine_settings.h"
#include "backend/records/account_records.h"
#include "backend/tarn_adaptor.h"
#include "backend/tarn_engine.h"
#include "model/util/text.h"
#include "model/util/utils.h"
#include "platform/io/save_store.h"

namespace snug {
namespace {

constexpr int kHoursOnClockFace = 12;

std::string AvatarFileName(const std::string& userId) {
    const CalendarTime now = Clock::Now().In(Zone::Local);
    const int hour = (now.hour + kHoursOnClockFace - 1) % kHoursOnClockFace + 1;
    return fmt::format("{}_{:04}{:02}{:02}{:02}{:02}{:02}.png", userId, now.year, now.month,
                       now.day, hour, now.minute, now.second);
}

}  // namespace

void TarnEngine::UpdateUserProfile(const User& user) {
    const UserPointer target = GetUser();
    for (const auto field :
         {&User::fullname, &User::phone, &User::email, &User::avatar, &User::notification_token}) {
        if (!(user.*field).empty()) {
            (*target).*field = user.*field;
        }
    }
    target->is_test_user = user.is_test_user;
    SetUser(target, false);
    _hasProfileUpdateNotSent = true;
    _hasDataUpdateNotSaved = true;
}

void TarnEngine::UpdateUserProfileToServer(UserPointer u, bool dueToIntegrityCheck) {
    if (!dueToIntegrityCheck && !HasAcceptedChecksum(*u)) {
        ApiUtils::Log("UpdateUserProfileToServer: Checksum failed");
        ReloadUserFromFile();
        u = GetUser();
        _hasDataUpdateNotSent = false;
    }
    if (!settings.isWorkingOnline || !_isLogin) {
        return;
    }
    UpdateProfileRequest request(u->fullname, u->phone, u->email, u->avatar, u->notification_token);
    request.IsTestUser = u->is_test_user == "true" ? "1" : "0";
    _hasProfileUpdateNotSent = false;
    const auto onError = [this](int status, const UpdateProfileResponse* reply) {
        _hasProfileUpdateNotSent |= status == kNoUsableReply;
        OnPushRefused(status, reply ? reply->User : std::nullopt);
    };
    const auto onTimeout = [this] {
        _hasProfileUpdateNotSent = true;
        TimeoutHandler(ApiSettings::API_UPDATE_PROFILE);
    };
    SendApi<UpdateProfileResponse>(
        ApiSettings::API_UPDATE_PROFILE, request,
        [](const UpdateProfileResponse&) { ApiUtils::Log("Success: Update user profile"); },
        onError, onTimeout, true);
}

void TarnEngine::UploadFile(const std::string& file) {
    if (std::optional<std::string> bytes = ApiUtils::ReadDataFile(file)) {
        TarnAdaptor::UploadBytes(std::move(*bytes), {}, {}, LoggingTimeout());
    }
}

void TarnEngine::UploadAvatar(const Picture& image,
                              ApiResult<std::string> onUploadCompleteCallback) {
    ApiUtils::Log("Upload avatar");
    if (settings.useFirebaseStorage) {
        Start(FirebaseAdaptor::UploadImage(image, AvatarFileName(GetUser()->id),
                                           std::move(onUploadCompleteCallback)));
    } else {
        TarnAdaptor::UploadImage(image, std::move(onUploadCompleteCallback));
    }
}

void TarnEngine::UpdateUserAvatar(const Picture& image, const std::string& avatarUrl,
                                  const ApiResult<std::string>& otherCallback) {
    const UserPointer user = GetUser();
    user->avatar = avatarUrl;
    SaveStore::Get().SavePicture(LastPathSegment(avatarUrl), image);
    UpdateUserProfile(*user);
    CallIfGiven(otherCallback, avatarUrl);
}

void TarnEngine::LoadImage(const std::string& avatarUrl, ApiResult<Picture> onLoadCompleteCallback,
                           std::function<Picture(Picture)> shape) {
    if (avatarUrl.empty()) {
        return;
    }
    const auto deliver = [callback = std::move(onLoadCompleteCallback)](const Picture& picture) {
        CallIfGiven(callback, picture);
    };
    Start(Utils::LoadCachedPicture(settings.ResolveUrl(avatarUrl), deliver, std::move(shape)));
}

void TarnEngine::LoadAvatar(ApiResult<Picture> onLoadCompleteCallback,
                            std::function<Picture(Picture)> shape) {
    LoadImage(GetUser()->avatar, std::move(onLoadCompleteCallback), std::move(shape));
}

}  // namespace snug
