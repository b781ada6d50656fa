/*
 * Moves players in and out of clans, gives them roles, adds to their counts and lists them. A
 * handler loads the clan and the membership as copies, checks the caller's rights and the member's
 * present status, and only then saves, so a refusal before the save leaves the stored row as it
 * was. An approved member's departure goes through Leave, while other changes of status are plain
 * saves. BequeathClans serves the merging of two accounts and has to leave the heir with one clan
 * at most.
 */
#include <algorithm>

#include "platform/core/text.h"
#include "server/api/clan_rules.h"
#include "server/api/game_api.h"
#include "social/operations/clan_records.h"

namespace snug {
namespace {

using namespace clan_rules;
using enum ApiErrorCode;
using enum ClanMemberStatus;

}  // namespace

// Finds a row of any status, so callers must check for themselves whether the member is approved.
ClanMember GameApi::FoundMember(const std::string& clanId, const std::string& userId) {
    std::optional<ClanMember> member = _store.clans.Member(clanId, userId);
    if (!member) {
        throw ApiRefusal(ClanMemberDoesNotExist, "There is no such member");
    }
    return *member;
}

void GameApi::Leave(ClanMember& member, ClanMemberStatus status) {
    LeaveClan(_store, member, status);
}

// A player is in one clan at a time. The heir keeps their own clan, or else takes the going
// account's; the going account's place in any other clan, and its requests to join one, end with
// it, as if it had left.
void GameApi::BequeathClans(const std::string& heirId) {
    // Gives the clan where the user is approved, or an empty string if there is none. Requests
    // that are still pending do not count.
    const auto clanOf = [&](const std::string& userId) {
        for (const ClanMember& membership : _store.clans.MembershipsOf(userId)) {
            if (membership.status == Approved) {
                return membership.clan_id;
            }
        }
        return std::string();
    };
    // If the heir is in clan A and the going account in B, A is kept and the place in B ends. If
    // the heir has no clan, B is kept and its row is left for Bequeath below.
    std::string kept = clanOf(heirId);
    if (kept.empty()) {
        kept = clanOf(_userId);
    }
    for (ClanMember& membership : _store.clans.MembershipsOf(_userId)) {
        const bool joins = membership.status == Approved || membership.status == JoinPending;
        // Rows that are neither a place nor a request are left alone, and so is a row in the kept
        // clan. With no clan to keep, neither account is approved anywhere, and pending requests
        // stay for Bequeath as well.
        if (!joins || kept.empty() || membership.clan_id == kept) {
            continue;
        }
        // Only an approved member has a place to give up, so a pending request skips Leave and is
        // just removed.
        if (membership.status == Approved) {
            Leave(membership, Left);
        }
        _store.clans.RemoveMember(membership.clan_id, _userId);
    }
    // This comes after the loop, so that the rows in other clans are gone before the rest passes
    // to the heir.
    _store.clans.Bequeath(_userId, heirId);
}

// A player asks for themselves, and always as a participant: only the leader gives roles.
Json GameApi::SendJoinClanRequest() {
    const Clan clan = FoundClan("ClanId");
    if (clan.status != ClanStatus::Active) {
        throw ApiRefusal(GameClanDoesNotExist, "That clan has closed");
    }
    const std::optional<ClanMember> earlier = _store.clans.Member(clan.id, _userId);
    // An earlier row is reused, so whatever else it holds carries over when a player comes back.
    // Only the ids, role and status are set anew below.
    ClanMember member = earlier.value_or(ClanMember());
    // Those who were rejected, left, were kicked out or cancelled may ask again. A ban stands
    // until a manager changes it, as does a place or request already held.
    if (earlier &&
        (member.status == Approved || member.status == Banned || member.status == JoinPending)) {
        throw ApiRefusal(GameAddClanMemberRequestInvalidStatus, "The player cannot ask again");
    }
    RequireFreeOfOtherClans(_userId, clan.id);
    member.clan_id = clan.id;
    member.user_id = _userId;
    member.role = kParticipant;
    member.status = clan.join_type == ClanJoinType::Open ? Approved : JoinPending;
    // The limit matters here only for an open clan, where the player joins at once. A request to
    // any other clan may wait while it is full, and UpdateClanMemberStatus checks the limit on
    // approval. With a limit of 30, a clan of 29 takes one more and a clan of 30 refuses.
    if (member.status == Approved && clan.number_of_members >= _settings.ClanMemberLimit) {
        throw ApiRefusal(ClanMemberReachLimit, "The clan is full");
    }
    _store.clans.SaveMember(member);
    return ReplyOf(&ClanMemberReply::ClanMember, Shown(member));
}

Json GameApi::UpdateClanMemberStatus() {
    const Clan clan = FoundClan("ClanId");
    // ClanMemberId holds a user id, not the id of a membership row.
    ClanMember member = FoundMember(clan.id, _request.FilledText("ClanMemberId"));
    const auto status = _request.Member<ClanMemberStatus>("Status");
    const bool isOwn = member.user_id == _userId;
    const std::optional<ClanMember> caller = _store.clans.Member(clan.id, _userId);
    // Players may act on their own row without being approved, or they could not cancel a pending
    // request.
    if (!isOwn && !(caller && caller->status == Approved)) {
        throw ApiRefusal(ClanMemberDoesNotExist, "The caller is no member of that clan");
    }
    const bool isManager = caller && Manages(*caller);
    // A manager acts on those below: the leader on everyone, the others on participants.
    const bool outranks =
        isManager && !isOwn && !Leads(member) && (Leads(*caller) || member.role == kParticipant);
    // Tests the status that the member has now, not the one asked for, so it must run before the
    // status changes.
    const auto requireFrom = [&](std::initializer_list<ClanMemberStatus> allowed) {
        if (std::ranges::find(allowed, member.status) == allowed.end()) {
            throw ApiRefusal(ClanMemberInvalidStatus, "The member's status does not allow that");
        }
    };
    switch (status) {
        case Approved:
            RequireRight(isManager && !isOwn);
            requireFrom({JoinPending});
            // The player may have entered another clan since asking, so this is checked again on
            // approval.
            RequireFreeOfOtherClans(member.user_id, clan.id);
            if (clan.number_of_members >= _settings.ClanMemberLimit) {
                throw ApiRefusal(ClanMemberReachLimit, "The clan is full");
            }
            break;
        case Rejected:
            RequireRight(isManager && !isOwn);
            requireFrom({JoinPending});
            break;
        case Banned:
            // Any manager may ban an applicant, whatever role the row holds; banning anyone else
            // takes a higher rank.
            RequireRight(outranks || (isManager && member.status == JoinPending));
            requireFrom({JoinPending, Approved, Rejected, Left, KickedOut, Cancelled});
            break;
        case KickedOut:
            RequireRight(outranks);
            requireFrom({Approved});
            break;
        case Left:
            RequireRight(isOwn);
            requireFrom({Approved});
            break;
        case Cancelled:
            RequireRight(isOwn);
            requireFrom({JoinPending});
            break;
        // JoinPending and None end here: a request to join is made through SendJoinClanRequest.
        default:
            throw ApiRefusal(ClanMemberInvalidStatus, "No one can set that status");
    }
    // The member's status is still the old one here. Banning an approved member therefore goes
    // through Leave, while banning a rejected one only saves the new status.
    if (member.status == Approved) {
        Leave(member, status);
    } else {
        member.status = status;
        _store.clans.SaveMember(member);
    }
    return Json::Object();
}

// A member's counts are their own play.
Json GameApi::UpdateClanMemberStatPoint() {
    const std::string clanId = _request.FilledText("ClanId");
    RequireOwn(_request.FilledText("ClanMemberId"));
    ClanMember member = OwnMembership(clanId);
    // The counts are added to a copy, so if a value is refused here, none of the list is saved.
    AddStatValues<ClanMemberField>(
        member, _request.List<StatPoint>("StatValues", kMostListed, true), ClanMemberUpdateFailed);
    _store.clans.SaveMember(member);
    return ReplyOf(&ClanMemberReply::ClanMember, Shown(member));
}

// Only the leader gives roles. Giving "Leader" hands the clan over.
Json GameApi::UpdateClanMemberRole() {
    const Clan clan = FoundClan("ClanId");
    ClanMember leader = OwnMembership(clan.id);
    RequireRight(Leads(leader));
    ClanMember member = FoundMember(clan.id, _request.FilledText("ClanMemberId"));
    const std::string role(Trim(_request.FilledText("Role")));
    // Tested after trimming, because a role made of blanks is empty only then.
    ApiRequest::Require(!role.empty(), "Role");
    // Leaders cannot change their own role, so a clan does not lose its leader this way; they have
    // to name a successor.
    if (member.status != Approved || member.user_id == _userId) {
        throw ApiRefusal(ClanMemberInvalidStatus, "Only another member can be given a role");
    }
    member.role = role;
    _store.clans.SaveMember(member);
    // The new leader is saved before the old one steps down, so between the two saves the clan has
    // two leaders and not none.
    if (role == kLeader) {
        leader.role = "CoLeader";
        _store.clans.SaveMember(leader);
    }
    return ReplyOf(&ClanMemberReply::ClanMember, Shown(member));
}

Json GameApi::GetClanMemberByIdList() {
    const auto wanted = _request.List<std::string>("UserIdList", kMostListed, true);
    const Clan clan = FoundClan("ClandId");
    const auto status = _request.Member("FilteredStatus", Approved);
    const std::optional<ClanMember> caller = _store.clans.Member(clan.id, _userId);
    const bool seesAll = caller && Manages(*caller);
    std::vector<ClanMember> found = _store.clans.Members(clan.id);
    // Without FilteredStatus the approved members are listed. A plain member who asks for
    // JoinPending gets at most their own row, while a manager gets every applicant. An empty
    // UserIdList means no filter by id.
    std::erase_if(found, [&](const ClanMember& member) {
        const bool isVisible = member.status == Approved || seesAll || member.user_id == _userId;
        return member.status != status || !isVisible ||
               (!wanted.empty() && std::ranges::find(wanted, member.user_id) == wanted.end());
    });
    // Shown is overloaded, so the lambda picks the version for members.
    const auto show = [this](ClanMember member) { return Shown(std::move(member)); };
    return ReplyOf(&ClanMembersReply::ClanMembers, ShownPage(std::move(found), _request, show));
}

}  // namespace snug
