#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "model/records/clan.h"
#include "server/api/api_request.h"
#include "server/store/page.h"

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

// Adds each point to the record's count of that name, refusing a name that `Counted` lacks.
template <class Counted, class Record>
void AddStatValues(Record& record, const std::vector<StatPoint>& points, ApiErrorCode unknown) {
    for (const StatPoint& point : points) {
        if (!ParseEnum<Counted>(point.name)) {
            throw ApiRefusal(unknown, "There is no such count: " + point.name);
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
