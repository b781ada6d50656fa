/*
 * Carries out one request of the admin tool: Run checks the access token, looks the operation up
 * by name and calls its method. The methods read their fields from the shared request, refuse bad
 * input by throwing, and change the store after those checks. Nothing here locks or commits, so
 * the caller has to hold the store for the whole run.
 */
#include "server/api/portal_api.h"

#include <algorithm>
#include <limits>
#include <set>

#include "model/util/text.h"
#include "platform/io/digest.h"
#include "platform/io/gzip.h"
#include "server/api/clan_rules.h"

namespace snug {
namespace {

constexpr const char* kGameConfiguration = "GameConfig_GameConfigurationHolder";
constexpr const char* kLocationItem = "GameEngine_BuildConfigurationLocation";
// Far enough ahead that the edit wins over what the player's device has yet to push.
constexpr int kVersionLeap = 100;
// Far above any name that the tool gives; a longer one is a mistake.
constexpr size_t kLongestName = 200;
constexpr int64_t kLargestCrc32 = 0xFFFFFFFF;
constexpr std::string_view kMaterialTypes[] = {"Text", "Image", "Audio", "Video"};

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> allowed) {
    return std::ranges::find(allowed, text) != allowed.end();
}

// A name that is stored and shown again: not empty, not too long, readable text on one line.
bool IsFitName(std::string_view name) {
    // The length is counted in bytes. The characters are compared as unsigned, since with a signed
    // char the bytes of UTF-8 letters would be negative and pass for control characters.
    return !name.empty() && name.size() <= kLongestName && ToValidUtf8(name) == name &&
           std::ranges::none_of(name, [](unsigned char c) { return c < ' ' || c == 0x7f; });
}

std::string NameIn(const ApiRequest& request, std::string_view field) {
    std::string name = request.Text(field);
    ApiRequest::Require(IsFitName(name), field);
    return name;
}

}  // namespace

Json PortalApi::Run(std::string_view operation) {
    static constexpr struct Operation {
        std::string_view name;
        Json (PortalApi::*run)();
    } kOperations[] = {
        {"UploadConfiguration", &PortalApi::UploadConfiguration},
        {"GetCurrentBuildConfiguration", &PortalApi::GetCurrentBuildConfiguration},
        {"UploadMaterial", &PortalApi::UploadMaterial},
        {"GetUserInfo", &PortalApi::GetUserInfo},
        {"AdminUpdateUserProfile", &PortalApi::AdminUpdateUserProfile},
        {"AdminUpdateUserData", &PortalApi::AdminUpdateUserData},
        {"DeleteUserForTest", &PortalApi::DeleteUserForTest},
    };
    // The token is checked before the operation's name, so a caller without it gets the same
    // answer for a known and an unknown operation. While the setting is empty everything is
    // refused, even an AccessToken that is empty too.
    const std::string& token = _settings.AdminAccessToken;
    if (token.empty() || !SecretsMatch(_request.Text("AccessToken"), token)) {
        throw ApiRefusal(ApiErrorCode::WrongCredential, "The access token is wrong");
    }
    const Operation* found = FindBy(kOperations, &Operation::name, operation);
    if (!found) {
        throw ApiRefusal(ApiErrorCode::ApiDoesNotExist, "This backend has no such operation");
    }
    return (this->*found->run)();
}

Json PortalApi::UploadConfiguration() {
    using enum BuildConfigurationStatus;
    BuildConfigurationInfo build;
    build.ConfigurationName = NameIn(_request, "ConfigurationName");
    build.AppVersion = _request.Text("AppVersion");
    ApiRequest::Require(build.AppVersion.empty() || IsFitName(build.AppVersion), "AppVersion");
    build.Status = _request.Get<BuildConfigurationStatus>("Status");
    // Read as 64 bits, since a CRC-32 goes up to 4294967295, which a 32-bit int cannot hold; the
    // range check below turns away -1 and 4294967296.
    build.Checksum = _request.Get<int64_t>("Checksum");
    ApiRequest::Require(build.Status == WIP || build.Status == Published, "Status");
    ApiRequest::Require(build.Checksum >= 0 && build.Checksum <= kLargestCrc32, "Checksum");
    const std::optional<std::string> text = Gunzip(_request.File());
    // The checksum is that of the unpacked text, while the file is stored further down as it came,
    // still compressed.
    if (!text || Crc32(*text) != build.Checksum) {
        throw ApiRefusal(ApiErrorCode::DataIntegrityFailed, "The file does not match its checksum");
    }
    // What a game cannot read would be handed to every game; the admin tool checks the rest.
    std::string problem = "it is not an object";
    const std::optional<Json> configuration = Json::Parse(*text, &problem);
    if (!configuration || !configuration->IsObject()) {
        throw ApiRefusal(ApiErrorCode::DataIntegrityFailed,
                         "The configuration is not a JSON object: " + problem);
    }

    // Builds are numbered from 1 under each name: with two stored already, the new one gets 3.
    // This needs that nobody else adds a build before AddBuild below.
    build.Increment =
        static_cast<int>(_store.application.Builds(build.ConfigurationName).size()) + 1;
    build.UploadedURL = _store.files.Add(_request.File());
    _store.application.AddBuild(build);
    // A WIP build is stored too, but it leaves the location item as it was, pointing at the build
    // published last.
    if (build.Status == Published && build.ConfigurationName == kGameConfiguration) {
        _store.application.SetItem({kLocationItem, build.ToJson(), "GameEngine"});
    }
    return Json::Object({{"ConfigBuild", JsonOf(build)}});
}

// The latest upload, published or not.
Json PortalApi::GetCurrentBuildConfiguration() {
    const auto builds = _store.application.Builds(_request.FilledText("ConfigurationName"));
    if (builds.empty()) {
        throw ApiRefusal(ApiErrorCode::ErrorGeneric, "Nothing has been uploaded under that name");
    }
    return Json::Object({{"ConfigBuild", JsonOf(builds.back())}});
}

// New content gets a new address, since games cache what they download by its name.
Json PortalApi::UploadMaterial() {
    const std::string type = _request.Text("MaterialType");
    ApiRequest::Require(std::ranges::count(kMaterialTypes, type) == 1, "MaterialType");
    const std::string name = NameIn(_request, "UniqueName");
    const std::string overwrite = _request.Text("Overwrite");
    ApiRequest::Require(IsOneOf(overwrite, {"True", "False", ""}), "Overwrite");
    // A material is known by its type and name together, so an Image and an Audio may share a
    // name. An empty Overwrite counts as a no.
    if (const std::optional<std::string> known = _store.application.MaterialUrl(type, name)) {
        if (overwrite != "True") {
            throw ApiRefusal(ApiErrorCode::ErrorGeneric, "A material of that name exists already");
        }
        _store.files.Remove(*known);
    }
    const std::string url = _store.files.Add(_request.File());
    _store.application.SetMaterialUrl(type, name, url);
    return Json::Object({{"UploadedURL", url}});
}

User PortalApi::NamedUser() {
    std::optional<User> user = _store.accounts.Find(_request.FilledText("UserId"));
    if (!user) {
        throw ApiRefusal(ApiErrorCode::UserNotExist, "There is no such user");
    }
    return std::move(*user);
}

Json PortalApi::GetUserInfo() {
    return Json::Object({{"User", JsonOf(NamedUser())}});
}

Json PortalApi::AdminUpdateUserProfile() {
    const std::string isTestUser = _request.Text("IsTestUser");
    ApiRequest::Require(IsOneOf(isTestUser, {"0", "1"}), "IsTestUser");
    User user = NamedUser();
    // The request says "0" or "1", while the profile keeps the words "false" and "true".
    user.is_test_user = isTestUser == "1" ? "true" : "false";
    _store.accounts.SaveProfile(user);
    return GetUserInfo();
}

Json PortalApi::AdminUpdateUserData() {
    const std::string userId = NamedUser().id;
    const std::string versionRow = EnumName(UserBasicData::Version);
    const auto storedVersion = [&] {
        return ParseInt(_store.accounts.RowValue(userId, versionRow)).value_or(0);
    };
    // Checked whole before any row is stored, as a game's push is, so that a refused edit
    // changes nothing.
    const std::vector<UserData> rows = _request.Rows("UserDatas");
    // The views point into rows, which outlives the set. A name that comes twice makes insert give
    // false, and the whole edit is refused.
    std::set<std::string_view> names;
    for (const UserData& row : rows) {
        ApiRequest::Require(IsFitName(row.attr_name) && names.insert(row.attr_name).second,
                            "UserDatas");
    }
    const UserData* pushed = FindBy(rows, &UserData::attr_name, versionRow);
    // No version row counts as 0, but one that holds no number leaves this empty and is refused
    // below, as is a negative one.
    const std::optional<int> version = pushed ? ParseInt(pushed->attr_value) : 0;
    ApiRequest::Require(!rows.empty() && version && *version >= 0, versionRow);
    // With 57 stored and 12 pushed, the new version is 157; with 80 pushed it is 180.
    const int highest = std::max(storedVersion(), *version);
    // Keeps the sum below the largest int: 2147483546 is the highest version that passes, and it
    // becomes 2147483646.
    ApiRequest::Require(highest < std::numeric_limits<int>::max() - kVersionLeap, versionRow);
    // The order matters: the pushed rows may hold a version of their own, which the second call
    // overwrites with the raised one.
    _store.accounts.SaveRows(userId, rows);
    _store.accounts.SaveRows(userId, {UserData(versionRow, std::to_string(highest + kVersionLeap),
                                               User::kEngineRowType)});
    return Json::Object();
}

// As when a player deletes their account: no clan is left without a leader.
Json PortalApi::DeleteUserForTest() {
    const std::string userId = NamedUser().id;
    // The clans are left while the account still exists; a membership that is not approved is
    // passed over.
    for (ClanMember& membership : _store.clans.MembershipsOf(userId)) {
        if (membership.status == ClanMemberStatus::Approved) {
            clan_rules::LeaveClan(_store, membership, ClanMemberStatus::Left);
        }
    }
    _store.accounts.Delete(userId);
    return Json::Object();
}

}  // namespace snug
