/*
 * Writes players' entries to one collection for each board and reads ranked lists back. The list
 * reads begin with the user's own entry, which is added to the list or marks where the query
 * starts; without one the answer is none and no list is read. Each further step runs in the
 * callback of the read before it, so callbacks, queries and entries are captured by copy. A list
 * that cannot be read is logged and answered with none through the success callback. Both writes
 * go through Stamped, because the order of equal scores relies on its fields.
 */
#include "social/cloud/leader_board_facade.h"

#include <limits>

#include "backend/api/api_utils.h"
#include "model/base/engine_link.h"
#include "model/records/leaderboard.h"
#include "model/records/player_info.h"
#include "model/util/array_helper.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

using Direction = DocumentQuery::Direction;
using enum DocumentQuery::Direction;

// 1601-01-01, from which "modified" counts.
constexpr int64_t kFileTimeStartTicks = 504'911'232'000'000'000;

// Writes and reads have to share this name, or they would miss each other: "weekly" gives
// "leaderboard_weekly".
std::string CollectionOf(const std::string& boardName) {
    return "leaderboard_" + boardName;
}

// Adds the two fields that order equal scores.
Json Stamped(Json fields) {
    RandomStream tieBreaker(static_cast<uint32_t>(Clock::Now().ticks));
    fields.Set("random", tieBreaker.Int(0, std::numeric_limits<int>::max()));
    // The constant is 584,388 days of 864,000,000,000 ticks, so a save one day after the start
    // would give 864,000,000,000.
    fields.Set("modified", EngineLink::Get().serverTime().ticks - kFileTimeStartTicks);
    return fields;
}

// "modified" stays Descending whichever way the scores run, so among equal scores the latest save
// comes first in both directions.
DocumentQuery PlayersByScore(const std::string& boardName, Direction direction, int limit) {
    return {.collection = CollectionOf(boardName),
            .filters = {{"is_test_user", DocumentQuery::Test::NotEqual, "true"}},
            .orderings = {{"score", direction}, {"modified", Descending}, {"random", direction}},
            .limit = limit};
}

Direction BestFirst(SortType sortMethod) {
    // With Descendent a 90 ranks before an 80, and otherwise after it.
    return sortMethod == SortType::Descendent ? Descending : Ascending;
}

// Compares user ids only, so a player whose score changed between two reads still counts as the
// same entry.
bool Holds(const std::vector<LeaderBoardItem>& entries, const LeaderBoardItem& entry) {
    return FindBy(entries, &LeaderBoardItem::user_id, entry.user_id) != nullptr;
}

// Joins the two lists with each player once. If the own entry is in top, the lists overlap and are
// merged by score: top 90, 80, 70 and nearBy 80, 70, 60 give 90, 80, 70, 60. If it is not, the
// whole of top goes first: 90, 80 and then 40, 30.
std::vector<LeaderBoardItem> Merged(const std::vector<LeaderBoardItem>& top,
                                    const std::vector<LeaderBoardItem>& nearBy,
                                    const LeaderBoardItem& own, SortType sortMethod) {
    std::vector<LeaderBoardItem> merged;
    const auto addOnce = [&](const LeaderBoardItem& entry) {
        if (!Holds(merged, entry)) {
            merged.push_back(entry);
        }
    };
    const bool isOwnInTop = Holds(top, own);
    const auto comesFirst = [&](const LeaderBoardItem& high, const LeaderBoardItem& entry) {
        return !isOwnInTop || (BestFirst(sortMethod) == Descending ? high.score >= entry.score
                                                                   : high.score <= entry.score);
    };
    auto high = top.begin();
    for (const LeaderBoardItem& entry : nearBy) {
        // high keeps its place from one nearBy entry to the next, so each top entry is taken once.
        // On equal scores top goes first.
        for (; high != top.end() && comesFirst(*high, entry); ++high) {
            addOnce(*high);
        }
        addOnce(entry);
    }
    // Adds what ranks below the last nearBy entry, or the whole of top if nearBy is empty.
    std::for_each(high, top.end(), addOnce);
    return merged;
}

}  // namespace

LeaderBoardFacade& LeaderBoardFacade::GetInstance() {
    return Runtime::Service<LeaderBoardFacade>();
}

void LeaderBoardFacade::SaveLeaderBoard(const std::string& boardName,
                                        const LeaderBoardItem& leaderBoardItem) {
    // The user id names the document, so a player has one entry on a board.
    _firestore.Set({CollectionOf(boardName), leaderBoardItem.user_id},
                   Stamped(BaseModel::ToDictionary(leaderBoardItem)));
}

void LeaderBoardFacade::UpdateLeaderBoardPlayerInfo(const std::string& boardName,
                                                    const PlayerInfo& playerInfo) {
    Json fields = BaseModel::ToDictionary(playerInfo);
    fields.Erase("userId");
    _firestore.Update({CollectionOf(boardName), playerInfo.userId}, Stamped(std::move(fields)));
}

void LeaderBoardFacade::GetTopLeaderBoards(const std::string& userId, const std::string& boardName,
                                           SortType sortMethod, int limit,
                                           CloudBoardResult onSuccessCallback,
                                           ApiAction /*onErrorCallback*/) {
    const DocumentQuery best{
        .collection = CollectionOf(boardName),
        .filters = {{"is_test_user", DocumentQuery::Test::Equal, "0"}},
        .orderings = {{"score", BestFirst(sortMethod)}, {"modified", Ascending}},
        .limit = limit};
    const auto readTop = [=, this](const Document&, const LeaderBoardItem& own) {
        ApiUtils::Log("Current item: {}", own.ToJson());
        ReadEntries(best, onSuccessCallback, [own, onSuccessCallback](Entries top) {
            // A user below the top goes in as the last entry, so a limit of 10 can give 11.
            if (!Holds(top, own)) {
                top.push_back(own);
            }
            CallIfGiven(onSuccessCallback, top);
        });
    };
    ReadOwnEntry({best.collection, userId}, onSuccessCallback, readTop);
}

void LeaderBoardFacade::GetNearByLeaderBoards(const std::string& userId,
                                              const std::string& boardName, SortType sortMethod,
                                              int limit, CloudBoardResult onSuccessCallback,
                                              ApiAction /*onErrorCallback*/) {
    const auto readUpwards = [=, this](const Document& document, const LeaderBoardItem& own) {
        // Runs against BestFirst and starts at the user: on a Descendent board, a user with 50 and
        // a limit of 3 can get 50, 60, 70 in this order.
        DocumentQuery upwards = PlayersByScore(
            boardName, sortMethod == SortType::Ascendent ? Descending : Ascending, limit);
        upwards.startAt = document;
        ReadEntries(upwards, onSuccessCallback, [own, onSuccessCallback](Entries nearBy) {
            if (own.is_test_user == "1") {
                nearBy.push_back(own);
            }
            CallIfGiven(onSuccessCallback, nearBy);
        });
    };
    ReadOwnEntry({CollectionOf(boardName), userId}, onSuccessCallback, readUpwards);
}

void LeaderBoardFacade::GetLeaderBoards(const std::string& userId, const std::string& boardName,
                                        SortType sortMethod, bool includeTopList, int limit,
                                        CloudBoardResult onSuccessCallback,
                                        ApiAction /*onErrorCallback*/) {
    const DocumentQuery best = PlayersByScore(boardName, BestFirst(sortMethod), limit);
    const auto finish = [=, this](const LeaderBoardItem& own, Entries nearBy) {
        if (own.is_test_user == "1") {
            nearBy.insert(nearBy.begin(), own);
        }
        if (!includeTopList) {
            CallIfGiven(onSuccessCallback, nearBy);
            return;
        }
        // If this read fails the whole answer is none, and the nearBy entries already read are not
        // given.
        ReadEntries(best, onSuccessCallback, [=](const Entries& top) {
            CallIfGiven(onSuccessCallback, Merged(top, nearBy, own, sortMethod));
        });
    };
    const auto readDownwards = [=, this](const Document& document, const LeaderBoardItem& own) {
        // Keeps the order of the top list but begins at the user's entry, which lets Merged walk
        // both lists in step.
        DocumentQuery downwards = best;
        downwards.startAt = document;
        ReadEntries(downwards, onSuccessCallback, std::bind_front(finish, own));
    };
    ReadOwnEntry({best.collection, userId}, onSuccessCallback, readDownwards);
}

void LeaderBoardFacade::ReadOwnEntry(DocumentPath path, CloudBoardResult onFailure,
                                     OwnEntryStep next) {
    _firestore.Get(std::move(path), [onFailure, next](const ServiceResult<Document>& read) {
        // A failure is only logged here; whether the document exists decides the answer.
        if (!read.IsSuccess()) {
            ApiUtils::Log("{}", read.error);
        }
        if (read.value.Exists()) {
            next(read.value, BaseModel::FromDictionary<LeaderBoardItem>(read.value.fields));
        } else {
            CallIfGiven(onFailure, std::nullopt);
        }
    });
}

void LeaderBoardFacade::ReadEntries(DocumentQuery query, CloudBoardResult onFailure,
                                    std::function<void(Entries)> next) {
    _firestore.Query(std::move(query), [onFailure, next](const auto& read) {
        if (!read.IsSuccess()) {
            ApiUtils::Log("{}", read.error);
            CallIfGiven(onFailure, std::nullopt);
            return;
        }
        Entries entries;
        for (const Document& document : read.value) {
            entries.push_back(BaseModel::FromDictionary<LeaderBoardItem>(document.fields));
        }
        // An empty list goes on too, since it is not a failure and the next step may still add the
        // user's own entry.
        next(std::move(entries));
    });
}

}  // namespace snug
