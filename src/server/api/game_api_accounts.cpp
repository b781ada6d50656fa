#include <algorithm>

#include "model/util/cipher.h"
#include "model/util/text.h"
#include "platform/io/digest.h"
#include "server/api/game_api.h"

namespace snug {
namespace {

// What visitors see of a user: the house, and nothing that identifies or profiles its owner.
User PublicProfile(const User& user) {
    User shown;
    shown.id = user.id;
    shown.fullname = user.fullname;
    shown.avatar = user.avatar;
    shown.status = user.status;
    shown.is_test_user = user.is_test_user;
    shown.user_ages = user.user_ages;
    shown.user_datas = user.user_datas;
    std::erase_if(shown.user_datas, [](const UserData& row) {
        return row.attr_name == EnumName(UserBasicData::SocialId) ||
               row.attr_name.ends_with("_UserValueProfile") ||
               row.attr_name.ends_with("_TarnEventCounterCache");
    });
    return shown;
}

}  // namespace

Identity GameApi::LoginIdentity() const {
    using enum ClientLoginMethod;
    const std::optional<int> number = ParseInt(Deciphered("AuthenticationMethod"));
    ApiRequest::Require(number.has_value(), "AuthenticationMethod");
    const auto method = static_cast<ClientLoginMethod>(*number);
    if (method == LOGIN_DEVICE_UUID) {
        return {method, Deciphered("UUID")};
    }
    if (_settings.TrustSocialLogins && method == LOGIN_FACEBOOK) {
        return {method, _request.FilledText("FacebookId")};
    }
    if (_settings.TrustSocialLogins && (method == LOGIN_GOOGLE || method == LOGIN_APPLE)) {
        const std::string token = _request.FilledText("EmailToken");
        const std::string email = _request.Text("Email");
        return {method, email.empty() ? Sha1Hex(token) : email};
    }
    throw ApiRefusal(ApiErrorCode::WrongCredential, "This backend cannot verify that login");
}

Json GameApi::Login() {
    Accounts& accounts = _store.accounts;
    const Identity identity = LoginIdentity();
    const std::string deviceId = Deciphered("UUID");
    // A game names the account whose player it holds. That player is not to come back from the
    // game's copy, under their old id or a new one, and no account is made for the copy.
    const std::optional<std::string> holder =
        Decipher(_request.Text("UserId"), _settings.ApplicationSecretKey);
    if (holder && !holder->empty() && accounts.WasDeletedByPlayer(*holder)) {
        throw ApiRefusal(ApiErrorCode::UserNotExist, "That player's account was deleted");
    }
    std::optional<User> user = accounts.Find(identity);
    if (!user) {
        user = accounts.Create(identity);
    }
    user->last_run_app_version = std::exchange(user->app_version, _request.Text("AppVersion"));
    accounts.SaveProfile(*user);

    // The client logs in with these the next time. They are handed back, never stored.
    user->uuid = deviceId;
    user->facebook_id = _request.Text("FacebookId");
    user->email_token = _request.Text("EmailToken");
    if (!user->email_token.empty()) {
        user->email = _request.Text("Email");
    }
    return Json::Object({{"User", JsonOf(*user)},
                         {"UserMessages", JsonOf(accounts.UnreadMessages(user->id))},
                         {"UserStats", Json::Array()},
                         {"Token", accounts.OpenSession(user->id, deviceId)}});
}

Json GameApi::UpdateUserData() {
    const std::string versionRow = EnumName(UserBasicData::Version);
    const std::vector<UserData> rows = _request.Rows("UserDatas");
    const UserData* version = FindBy(rows, &UserData::attr_name, versionRow);
    const std::optional<int> pushed = version ? ParseInt(version->attr_value) : 0;
    ApiRequest::Require(pushed && std::ranges::count(rows, versionRow, &UserData::attr_name) <= 1,
                        versionRow);
    // A push that a later one overtook is not an error: an error would have the client give up its
    // own, newer rows for the stored ones.
    if (*pushed >= ParseInt(_store.accounts.RowValue(_userId, versionRow)).value_or(0)) {
        _store.accounts.SaveRows(_userId, rows);
    }
    return Json::Object();
}

Json GameApi::UpdateProfile() {
    User user = _store.accounts.ProfileOf(_userId);
    user.fullname = _request.Get("Fullname", user.fullname);
    user.phone = _request.Get("Phone", user.phone);
    user.email = _request.Get("Email", user.email);
    user.avatar = _request.Get("Avatar", user.avatar);
    user.notification_token = _request.Get("NotificationToken", user.notification_token);
    user.is_test_user = _request.Text("IsTestUser") == "1" ? "true" : "false";
    _store.accounts.SaveProfile(user);
    return Json::Object({{"User", JsonOf(_store.accounts.Find(_userId))}});
}

Json GameApi::GetUserProfile() {
    const std::string profileId = _request.Text("ProfileId");
    const std::optional<User> user =
        profileId.empty() ? _store.accounts.FindAnyBut(_userId) : _store.accounts.Find(profileId);
    if (!user) {
        throw ApiRefusal(ApiErrorCode::UserNotExist, "There is no such user");
    }
    return Json::Object({{"UserProfile", JsonOf(PublicProfile(*user))}});
}

Json GameApi::DeleteUserData() {
    const std::string heir = HeirOfAccount();
    if (!heir.empty()) {
        _store.leaderboards.Bequeath(_userId, heir);
        _store.files.Bequeath(_userId, heir);
        BequeathClans(heir);
        _store.stats.Bequeath(_userId, heir);
    }
    // A leader's clan passes to another member before the account goes.
    for (ClanMember& membership : _store.clans.MembershipsOf(_userId)) {
        if (membership.status == ClanMemberStatus::Approved) {
            Leave(membership, ClanMemberStatus::Left);
        }
    }
    _store.accounts.Delete(_userId, heir);
    return Json::Object();
}

// In a merge, the account that takes over has just logged in on the same device, which shows that
// it is the same player's. The client may name it, or name the account that is going. The device
// is the one that the caller's session was opened from: a request can name any device.
std::string GameApi::HeirOfAccount() {
    const std::string target = _request.Text("TargetUserId");
    if (target.empty()) {
        return "";
    }
    const std::string device = _store.accounts.DeviceOfSession(_request.Text("Token"));
    for (const std::string& other : _store.accounts.UsersOnDevice(device)) {
        if (other != _userId && (target == other || target == _userId)) {
            return other;
        }
    }
    RequireOwn(target);
    return "";
}

Json GameApi::UpdateMessageStatus() {
    const auto status = _request.Among("Status", MessageStatus::Deleted);
    ApiRequest::Require(status >= MessageStatus::New && status <= MessageStatus::Deleted, "Status");
    if (!_store.accounts.SetMessageStatus(_userId, _request.FilledText("MessageId"), status)) {
        throw ApiRefusal(ApiErrorCode::MessageDoesNotExist, "There is no such message");
    }
    return Json::Object();
}

Json GameApi::UploadFile() {
    return Json::Object({{"UploadedURL", _store.files.Add(_request.File(), _userId)}});
}

}  // namespace snug
