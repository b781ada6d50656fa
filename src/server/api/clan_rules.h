#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "model/records/clan.h"
#include "server/api/api_request.h"
#include "server/store/page.h"
#include "server/store/server_store.h"

// What the clans' operations share: who manages a clan, and how lists are paged and counts added.
namespace snug::clan_rules {

constexpr std::string_view kLeader = "Leader";
constexpr std::string_view kParticipant = "Participant";

// The leader, and whoever holds a role that the leader gave.
inline bool Manages(const ClanMember& member) {
    return member.status == ClanMemberStatus::Approved && member.role != kParticipant;
}

inline bool Leads(const ClanMember& member) {
    return member.status == ClanMemberStatus::Approved && member.role == kLeader;
}

// A leader who goes hands the clan to the longest-standing manager, or else member; a clan that
// nobody is left in closes. Whatever the reason the member goes: leaving, a kick, a deletion.
inline void LeaveClan(ServerStore& store, ClanMember& member, ClanMemberStatus status) {
    const bool wasLeader = Leads(member);
    member.status = status;
    member.role = kParticipant;
    store.clans.SaveMember(member);
    if (!wasLeader) {
        return;
    }
    std::vector<ClanMember> members = store.clans.Members(member.clan_id);
    std::erase_if(members, [](const ClanMember& other) {
        return other.status != ClanMemberStatus::Approved;
    });
    std::ranges::stable_partition(members, Manages);
    Clan clan = store.clans.Find(member.clan_id).value();
    if (members.empty()) {
        clan.status = ClanStatus::Inactive;
        store.clans.Save(clan);
        return;
    }
    members[0].role = kLeader;
    store.clans.SaveMember(members[0]);
}

// Adds each point to the record's count of that name. A name that `Counted` lacks, and a negative
// point, are refused with `malformed`: no client takes anything away. The counts in `backendsOwn`
// are the backend's alone to add to.
template <class Counted, class Record>
void AddStatValues(Record& record, const std::vector<StatPoint>& points, ApiErrorCode malformed,
                   std::initializer_list<Counted> backendsOwn = {}) {
    for (const StatPoint& point : points) {
        const std::optional<Counted> counted = ParseEnum<Counted>(point.name);
        if (!counted) {
            throw ApiRefusal(malformed, "There is no such count: " + point.name);
        }
        if (point.value < 0) {
            throw ApiRefusal(malformed, "A count only grows: " + point.name);
        }
        if (std::ranges::find(backendsOwn, *counted) != backendsOwn.end()) {
            throw ApiRefusal(ApiErrorCode::WrongCredential,
                             "Only the backend adds to " + point.name);
        }
        CountStat(record, record.statChanges, point.name, point.value);
    }
    record.statChanges.clear();
}

// The page that a request asks for by its "Page" and "Limit".
inline Page PageAsked(const ApiRequest& request) {
    return {request.Get("Page", 1), request.Get("Limit", 10)};
}

// That page of a list that is loaded whole, each one as `show` gives it.
template <class T, class Show>
std::vector<T> ShownPage(std::vector<T> all, const ApiRequest& request, Show show) {
    std::vector<T> shown;
    for (T& one : PageAsked(request).Of(std::move(all))) {
        shown.push_back(show(std::move(one)));
    }
    return shown;
}

}  // namespace snug::clan_rules
