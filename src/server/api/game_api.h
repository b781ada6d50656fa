#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/records/clan.h"
#include "model/records/league.h"
#include "model/records/transfer.h"
#include "platform/core/clock.h"
#include "server/api/api_request.h"
#include "server/server_settings.h"
#include "server/store/server_store.h"

namespace snug {

// Answers one request of a game.
class GameApi {
public:
    GameApi(ServerStore& store, const ServerSettings& settings, const ApiRequest& request)
        : _store(store), _settings(settings), _request(request) {}

    // Gives the reply's data, or throws ApiRefusal.
    Json Run(std::string_view operation);

private:
    // The request header.
    std::string Deciphered(std::string_view field) const;
    void CheckRequestKey() const;
    void CheckSession();
    void RequireOwn(std::string_view userId) const;
    // Refuses an act that the caller may not do.
    static void RequireRight(bool isAllowed);

    // Accounts.
    Identity LoginIdentity() const;
    Json Login();
    Json UpdateUserData();
    Json UpdateProfile();
    Json GetUserProfile();
    Json DeleteUserData();
    std::string HeirOfAccount();
    Json UpdateMessageStatus();
    Json UploadFile();

    // Leaderboards.
    Board BoardNamed(std::string name) const;
    Json UpdateUserLeaderboard();
    Json GetLeaderBoard();
    void AddProfileTo(LeaderBoardItem& entry);

    Json AddUserLeaderboard();
    Json GetLeaderboardByUser();
    Json GetLeaderBoardByZone();

    // Clans and their members.
    Clan FoundClan(std::string_view field);
    ClanMember FoundMember(const std::string& clanId, const std::string& userId);
    // The caller's approved membership, and the same where it may change the clan.
    ClanMember OwnMembership(const std::string& clanId);
    ClanMember Manager(const std::string& clanId);
    void RequireFreeOfOtherClans(const std::string& userId, const std::string& clanId);
    Clan Shown(Clan clan, bool withMembers);
    ClanMember Shown(ClanMember member);
    // The row of the game's player record, which everyone may see.
    UserData PlayerInfoOf(const std::string& userId);
    void Leave(ClanMember& member, ClanMemberStatus status);
    void BequeathClans(const std::string& heirId);
    Json AddGameClan();
    Json UpdateGameClan();
    Json UpdateGameClanStatPoint();
    Json SearchClanByName();
    Json GetRecommendedClans();
    Json GetMemberClans();
    Json GetClanInfo();
    Json GetClanLeaderBoard();
    Json SendJoinClanRequest();
    Json UpdateClanMemberStatus();
    Json UpdateClanMemberStatPoint();
    Json UpdateClanMemberRole();
    Json GetClanMemberByIdList();

    // Transfers.
    TransferOrder FoundOrder();
    Json AddGameTransferOrder();
    Json UpdateGameTransferOrder();
    Json SearchGameTransferOrders();
    Json GetGameTransferOrdersByUser();
    ClanTransferRequest FoundTransferRequest(std::string_view field);
    Json AddClanTransferRequest();
    Json UpdateClanTransferRequest();
    Json AddClanTransferResponse();
    Json UpdateClanTransferResponse();
    Json GetClanTransferRequests();
    Json GetClanTransferRequestById();
    Json GetClanTransferRequestByUser();
    Json GetClanTransferResponsesByUser();

    // Event objects and statistics. The keys of an event name its clan, or `kNoClan`.
    static constexpr std::string_view kNoClan = "0";
    EventObject EventKeys() const;
    void RequireEventRights(const std::string& clanId);
    Json GetGameEventObject();
    Json UpdateGameEventObjectPoint();
    std::string StatUser();
    Json AddUserStatPoint();
    Json GetUserStatPoint();
    Json AddServerObjectStatPoint();
    Json GetServerObjectStatPoint();
    Json AddGameUserEventHistory();
    Json GetGameUserEventHistory();

    // Seasons and leagues.
    const SeasonCalendar& Calendar();
    Season Shown(int number, const std::string& clanId);
    int FoundSeason(std::string_view field);
    LeagueSchedule FoundSchedule(int& season);
    Json MatchDay(const LeagueSchedule& schedule);
    void RequireMatchDay(int season, const LeagueSchedule& schedule);
    Json GetActiveSeason();
    Json GetLastSeason();
    Json SendSeasonEnrollment();
    Json GetLeagueAssignments();
    Json GetLeagueSchedules();
    Json CreateLeagueMemberMatch();
    Json GetLeagueMemberMatch();
    Json UpdateLeagueMemberMatchResult();
    Json UpdateLeagueMemberMatchStatus();
    Json UpdateLeagueClanStatPoint();

    // The rest.
    Json GetApplicationData();
    Json SendUserEventList();

    ServerStore& _store;
    const ServerSettings& _settings;
    const ApiRequest& _request;
    // Whose session the request carries, once that is checked.
    std::string _userId;
    // When the request came; the backend reads its clock once for all of it.
    const DateTime _now = Clock::Now();
    std::optional<SeasonCalendar> _calendar;
};

}  // namespace snug
