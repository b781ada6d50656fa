/*
 * Keeps clans and their members in the realtime database, each clan under its name and its members
 * below it. Writes that must not replace something run as transactions, whose function sees the
 * current node and gives the new value, or none to leave it alone. Changes of a member's status
 * overwrite the stored member outright. Clan lookups by name and by level both end in ListClans.
 * Callers learn of a failure through an error callback that carries no reason.
 */
#include "social/cloud/clan_facade.h"

#include <limits>

#include "backend/api/api_utils.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

constexpr const char* kSaving = "Call save data to realtime database";

TreePath Clans() {
    return TreePath() / "clans";
}

TreePath MemberPath(const std::string& clanName, const std::string& userId) {
    return Clans() / clanName / "clan_members" / userId;
}

// The users' copies lie among the clans, with an empty clan name.
bool IsClan(const Json& node) {
    return node["clan_name"].IsString() && node["clan_name"] != Json("");
}

// A transaction can run without fault and still not be committed, when its function gave no value.
// That counts as an error too, so a caller cannot tell "already there" from a failed write.
Continuation<RealtimeDatabase::TransactionOutcome> Reporting(ApiAction onSuccess,
                                                             ApiAction onError) {
    return [onSuccess, onError](const auto& outcome) {
        CallIfGiven(outcome.IsSuccess() && outcome.value.isCommitted ? onSuccess : onError);
    };
}

}  // namespace

ClanFacade& ClanFacade::GetInstance() {
    return Runtime::Service<ClanFacade>();
}

void ClanFacade::SaveUser(const User& u) {
    if (u.id.empty()) {
        return;
    }
    ApiUtils::Log("{}", kSaving);
    // A clan may be named like a user's id.
    const auto unlessClan = [copy = StoredForm(FBUser(u))](const Json& current) {
        // Giving none leaves the clan as it is. Otherwise the new copy replaces the old one whole.
        return IsClan(current) ? std::nullopt : std::optional(copy);
    };
    Tree()->RunTransaction(Clans() / u.id, unlessClan, {});
}

// Looking and writing are one transaction, so that of two founders only one succeeds.
void ClanFacade::CreateClan(const FBClan& clan, ApiAction onSuccessCallback,
                            ApiAction onErrorCallback) {
    // The database may run this again with a newer node if someone else writes in between, so it
    // must decide from the node it is given and change nothing outside it.
    const auto unlessTaken = [fields = StoredForm(clan)](Json node) -> std::optional<Json> {
        // The field's mere presence counts, even when empty, so a user's copy under the same key
        // blocks the name as well. IsClan would let the clan be merged into that copy.
        if (node.Find("clan_name")) {
            ApiUtils::Log("Clan already exists. ");
            return std::nullopt;
        }
        ApiUtils::Log("{}", kSaving);
        // Merging keeps what may already lie under the name, such as members stored before the
        // clan was.
        node.Merge(fields);
        return node;
    };
    Tree()->RunTransaction(Clans() / clan.clan_name, unlessTaken,
                           Reporting(onSuccessCallback, onErrorCallback));
}

void ClanFacade::GetClanByName(const std::string& name, ApiResult<FBClan> onSuccessCallback,
                               ApiAction onErrorCallback) {
    // The same bound as start and end makes the range an exact match.
    const TreeQuery::Bound named{name};
    const auto takeFirst = [onSuccessCallback](const std::vector<FBClan>& clans) {
        // There is a first clan here, because ListClans reports an empty list as an error.
        CallIfGiven(onSuccessCallback, clans.front());
    };
    ListClans({Clans(), "clan_name", named, named}, "", 1, takeFirst, onErrorCallback);
}

void ClanFacade::GetClanByLevel(int /*level*/, const std::string& afterClanName,
                                int numberToRetrieve,
                                ApiResult<std::vector<FBClan>> onSuccessCallback,
                                ApiAction onErrorCallback) {
    // One more than count is asked for, since the query starts at the known clan itself. For 10
    // clans it asks for 11 and skips the known one; without one, ListClans cuts off the eleventh.
    // The upper limit keeps count + 1 from overflowing, and a negative number becomes 0, which
    // ends in the error callback.
    const int count = std::clamp(numberToRetrieve, 0, std::numeric_limits<int>::max() - 1);
    const auto listFrom = [=](TreeQuery::Bound start) {
        ListClans(
            {.path = Clans(), .orderByChild = "level", .startAt = start, .limitToFirst = count + 1},
            afterClanName, count, onSuccessCallback, onErrorCallback);
    };
    if (afterClanName.empty()) {
        listFrom({""});
        return;
    }
    const auto listAfter = [listFrom](const FBClan& clan) {
        // Several clans can share a level, so the name is needed to resume at the right one among
        // them.
        listFrom({clan.level, clan.clan_name});
    };
    GetClanByName(afterClanName, listAfter, onErrorCallback);
}

void ClanFacade::ListClans(TreeQuery query, std::string skippedName, size_t count,
                           ApiResult<std::vector<FBClan>> onSuccess, ApiAction onError) {
    Tree()->Query(std::move(query), [=](const auto& read) {
        std::vector<FBClan> clans;
        for (const auto& [name, node] : read.value) {
            if (IsClan(node) && name != skippedName && clans.size() < count) {
                clans.emplace_back().ReadJson(node);
            }
        }
        // A failed read, no match and a list of nothing but users' copies all end here.
        if (clans.empty()) {
            CallIfGiven(onError);
        } else {
            CallIfGiven(onSuccess, clans);
        }
    });
}

void ClanFacade::SendJoinClanRequest(const std::string& clanName, std::string userId,
                                     std::string role, ApiAction onSuccessCallback,
                                     ApiAction onErrorCallback) {
    FBClanMember member;
    member.user_id = std::move(userId);
    member.role = std::move(role);
    // The status stays at the default of FBClanMember. A second request from the same user fails,
    // as the first is still stored.
    CreateNewClanMember(clanName, member, onSuccessCallback, onErrorCallback);
}

void ClanFacade::CreateNewClanMember(const std::string& clanName, const FBClanMember& clanMember,
                                     ApiAction onSuccessCallback, ApiAction onErrorCallback) {
    const auto unlessStored =
        [member = StoredForm(clanMember)](const Json& current) -> std::optional<Json> {
        if (!current.IsNull()) {
            return std::nullopt;
        }
        ApiUtils::Log("{}", kSaving);
        return member;
    };
    Tree()->RunTransaction(MemberPath(clanName, clanMember.user_id), unlessStored,
                           Reporting(onSuccessCallback, onErrorCallback));
}

void ClanFacade::UpdateClanMember(const std::string& clanName, const FBClanMember& clanMember,
                                  ApiAction onSuccessCallback, ApiAction onErrorCallback) {
    // Set replaces the whole member, or creates it if there is none, without looking at what is
    // stored. Pass a complete record, such as one from GetClanMember, or the fields left out are
    // lost.
    Tree()->Set(MemberPath(clanName, clanMember.user_id), StoredForm(clanMember),
                [=](const auto& write) {
                    CallIfGiven(write.IsSuccess() ? onSuccessCallback : onErrorCallback);
                });
}

void ClanFacade::GetClanMember(const std::string& clanName, const std::string& userId,
                               ApiResult<std::optional<FBClanMember>> onSuccessCallback,
                               ApiAction onErrorCallback) {
    Tree()->Get(MemberPath(clanName, userId), [=](const ServiceResult<Json>& read) {
        // A member who is not stored is reported as an error, not as an empty success.
        if (read.value.IsNull()) {
            CallIfGiven(onErrorCallback);
        } else {
            CallIfGiven(onSuccessCallback, RecordIn<FBClanMember>(read.value));
        }
    });
}

void ClanFacade::ApproveJoinClanRequest(const std::string& clanName, FBClanMember& clanMember,
                                        ApiAction onSuccessCallback, ApiAction onErrorCallback) {
    // The caller's own object is changed before the write starts, and keeps the new status even if
    // the write fails. The other status changes below work the same way.
    clanMember.status = FBClanMemberStatus::Approved;
    UpdateClanMember(clanName, clanMember, onSuccessCallback, onErrorCallback);
}

void ClanFacade::RejectJoinClanRequest(const std::string& clanName, FBClanMember& clanMember,
                                       ApiAction onSuccessCallback, ApiAction onErrorCallback) {
    clanMember.status = FBClanMemberStatus::Rejected;
    UpdateClanMember(clanName, clanMember, onSuccessCallback, onErrorCallback);
}

void ClanFacade::BanClanMember(const std::string& clanName, FBClanMember& clanMember,
                               ApiAction onSuccessCallback, ApiAction onErrorCallback) {
    clanMember.status = FBClanMemberStatus::Banned;
    UpdateClanMember(clanName, clanMember, onSuccessCallback, onErrorCallback);
}

void ClanFacade::KickoutClanMember(const std::string& clanName, FBClanMember& clanMember,
                                   ApiAction onSuccessCallback, ApiAction onErrorCallback) {
    clanMember.status = FBClanMemberStatus::KickedOut;
    UpdateClanMember(clanName, clanMember, onSuccessCallback, onErrorCallback);
}

void ClanFacade::LeaveClan(const std::string& clanName, FBClanMember& clanMember,
                           ApiAction onSuccessCallback, ApiAction onErrorCallback) {
    // The member's node stays, only marked as left. SendJoinClanRequest will therefore fail for
    // this user, as it does after a rejection, a ban or a kick, until the node is removed;
    // UpdateClanMember can still change it.
    clanMember.status = FBClanMemberStatus::Left;
    UpdateClanMember(clanName, clanMember, onSuccessCallback, onErrorCallback);
}

}  // namespace snug
