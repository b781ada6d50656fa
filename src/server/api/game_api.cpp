/*
 * Takes the name of an operation, finds its handler in a fixed table, checks the request, and runs
 * the handler to get the reply. The checks come in a set order: the name must exist, the request
 * key must fit, and, where the table asks for a login, the session must be real and belong to the
 * user that the request names. CheckSession is what fills _userId, on which the logged-in handlers
 * rely, so a handler open to anyone runs with it empty. A failed check throws ApiRefusal, and the
 * handler never starts.
 */
#include "server/api/game_api.h"

#include "model/util/cipher.h"
#include "platform/io/digest.h"

namespace snug {
namespace {

// Counted in hex digits: the request key is the first 8 of the 32 that an MD5 digest has.
constexpr size_t kRequestKeyLength = 8;

}  // namespace

Json GameApi::Run(std::string_view operation) {
    enum class Caller { Anyone, LoggedIn };
    static constexpr struct Operation {
        std::string_view name;
        Json (GameApi::*run)();
        // A row that leaves the caller out requires a login, so opening an operation to anyone has
        // to be written out.
        Caller caller = Caller::LoggedIn;
    } kOperations[] = {
        {"Login", &GameApi::Login, Caller::Anyone},
        {"GetApplicationData", &GameApi::GetApplicationData, Caller::Anyone},
        {"SendUserEventList", &GameApi::SendUserEventList, Caller::Anyone},
        {"UpdateUserData", &GameApi::UpdateUserData},
        {"UpdateProfile", &GameApi::UpdateProfile},
        {"GetUserProfile", &GameApi::GetUserProfile},
        {"DeleteUserData", &GameApi::DeleteUserData},
        {"UpdateMessageStatus", &GameApi::UpdateMessageStatus},
        {"UploadFile", &GameApi::UploadFile},
        {"UpdateUserLeaderboard", &GameApi::UpdateUserLeaderboard},
        {"GetLeaderBoard", &GameApi::GetLeaderBoard},
        {"AddUserLeaderboard", &GameApi::AddUserLeaderboard},
        {"GetLeaderboardByUser", &GameApi::GetLeaderboardByUser},
        {"GetLeaderBoardByZone", &GameApi::GetLeaderBoardByZone},
        {"AddGameClan", &GameApi::AddGameClan},
        {"UpdateGameClan", &GameApi::UpdateGameClan},
        {"UpdateGameClanStatPoint", &GameApi::UpdateGameClanStatPoint},
        {"SearchClanByName", &GameApi::SearchClanByName},
        {"GetRecommendedClans", &GameApi::GetRecommendedClans},
        {"GetMemberClans", &GameApi::GetMemberClans},
        {"GetClanInfo", &GameApi::GetClanInfo},
        {"GetClanLeaderBoard", &GameApi::GetClanLeaderBoard},
        {"SendJoinClanRequest", &GameApi::SendJoinClanRequest},
        {"UpdateClanMemberStatus", &GameApi::UpdateClanMemberStatus},
        {"UpdateClanMemberStatPoint", &GameApi::UpdateClanMemberStatPoint},
        {"UpdateClanMemberRole", &GameApi::UpdateClanMemberRole},
        {"GetClanMemberByIdList", &GameApi::GetClanMemberByIdList},
        {"AddGameTransferOrder", &GameApi::AddGameTransferOrder},
        {"UpdateGameTransferOrder", &GameApi::UpdateGameTransferOrder},
        {"SearchGameTransferOrders", &GameApi::SearchGameTransferOrders},
        {"GetGameTransferOrdersByUser", &GameApi::GetGameTransferOrdersByUser},
        {"AddClanTransferRequest", &GameApi::AddClanTransferRequest},
        {"UpdateClanTransferRequest", &GameApi::UpdateClanTransferRequest},
        {"AddClanTransferResponse", &GameApi::AddClanTransferResponse},
        {"UpdateClanTransferResponse", &GameApi::UpdateClanTransferResponse},
        {"GetClanTransferRequests", &GameApi::GetClanTransferRequests},
        {"GetClanTransferRequestById", &GameApi::GetClanTransferRequestById},
        {"GetClanTransferRequestByUser", &GameApi::GetClanTransferRequestByUser},
        {"GetClanTransferResponsesByUser", &GameApi::GetClanTransferResponsesByUser},
        {"GetGameEventObject", &GameApi::GetGameEventObject},
        {"UpdateGameEventObjectPoint", &GameApi::UpdateGameEventObjectPoint},
        {"AddUserStatPoint", &GameApi::AddUserStatPoint},
        {"GetUserStatPoint", &GameApi::GetUserStatPoint},
        {"AddServerObjectStatPoint", &GameApi::AddServerObjectStatPoint},
        {"GetServerObjectStatPoint", &GameApi::GetServerObjectStatPoint},
        {"AddGameUserEventHistory", &GameApi::AddGameUserEventHistory},
        {"GetGameUserEventHistory", &GameApi::GetGameUserEventHistory},
        {"GetActiveSeason", &GameApi::GetActiveSeason},
        {"GetLastSeason", &GameApi::GetLastSeason},
        {"SendSeasonEnrollment", &GameApi::SendSeasonEnrollment},
        {"GetLeagueAssignments", &GameApi::GetLeagueAssignments},
        {"GetLeagueSchedules", &GameApi::GetLeagueSchedules},
        {"CreateLeagueMemberMatch", &GameApi::CreateLeagueMemberMatch},
        {"GetLeagueMemberMatch", &GameApi::GetLeagueMemberMatch},
        {"UpdateLeagueMemberMatchResult", &GameApi::UpdateLeagueMemberMatchResult},
        {"UpdateLeagueMemberMatchStatus", &GameApi::UpdateLeagueMemberMatchStatus},
        {"UpdateLeagueClanStatPoint", &GameApi::UpdateLeagueClanStatPoint},
    };
    const Operation* found = FindBy(kOperations, &Operation::name, operation);
    if (!found) {
        throw ApiRefusal(ApiErrorCode::ApiDoesNotExist, "This backend has no such operation");
    }
    // The key is checked for every operation, the ones open to anyone included.
    CheckRequestKey();
    // This must come before the handler runs, since handlers read and change records by _userId.
    if (found->caller == Caller::LoggedIn) {
        CheckSession();
    }
    return (this->*found->run)();
}

// Reads a field that has to be present and enciphered with the application's key. Text that cannot
// be deciphered, or that deciphers to nothing, is refused under the field's name, so callers never
// get an empty string.
std::string GameApi::Deciphered(std::string_view field) const {
    const auto text = Decipher(_request.FilledText(field), _settings.ApplicationSecretKey);
    ApiRequest::Require(text && !text->empty(), field);
    return *text;
}

void GameApi::CheckRequestKey() const {
    // The digest is taken over the UUID as the request carries it, still enciphered, directly
    // followed by the version. A UUID field of "ab" and a version of "1.2" give the digest of
    // "ab1.2". Deciphering the UUID first would change the key.
    const std::string digest = Md5Hex(_request.FilledText("UUID") + _request.Text("ApiVersion"));
    if (!SecretsMatch(_request.Text("ApiKey"), digest.substr(0, kRequestKeyLength))) {
        throw ApiRefusal(ApiErrorCode::ApiKeyInvalid, "The request key is wrong");
    }
}

void GameApi::CheckSession() {
    const std::optional<std::string> owner = _store.accounts.UserOfSession(_request.Text("Token"));
    if (!owner) {
        throw ApiRefusal(ApiErrorCode::SessionTokenInvalid, "There is no such session");
    }
    // RequireOwn compares with _userId, so the session's owner has to be set first. The session
    // decides who the caller is; the enciphered UserId only has to agree with it.
    _userId = *owner;
    RequireOwn(Deciphered("UserId"));
}

void GameApi::RequireOwn(std::string_view userId) const {
    if (userId != _userId) {
        throw ApiRefusal(ApiErrorCode::WrongCredential, "That belongs to another user");
    }
}

// Callers work out the right themselves and pass the result, so one error code serves every such
// refusal.
void GameApi::RequireRight(bool isAllowed) {
    if (!isAllowed) {
        throw ApiRefusal(ApiErrorCode::WrongCredential, "Only someone else may do that");
    }
}

Json GameApi::GetApplicationData() {
    return Json::Object({{"ApplicationDatas", JsonOf(_store.application.Items())}});
}

Json GameApi::SendUserEventList() {
    // No login is required here, so _userId is empty and the session is looked up on the spot.
    // Events without a valid session are still kept, under an empty user id.
    _store.application.AddEvents(_store.accounts.UserOfSession(_request.Text("Token")).value_or(""),
                                 _request.Get<std::vector<TarnEvent>>("EventList"));
    return Json::Object();
}

}  // namespace snug
