#pragma once

#include "social/cloud/cloud_facade.h"
#include "social/cloud/cloud_forwarders.h"

namespace snug {

// Leaderboards in the document store: a collection for each board, a document for each user. A read
// answers on a worker thread; with none when it fails or the user has no entry, and never by the
// error callback. It leaves `rank` as it is stored.
class LeaderBoardFacade : CloudFacade {
public:
    static LeaderBoardFacade& GetInstance();

    LeaderBoardFacade() : CloudFacade(Opening::AsItIs) {}

    // Both read the server's clock, so they belong on the main thread.
    void SaveLeaderBoard(const std::string& boardName, const LeaderBoardItem& leaderBoardItem);
    void UpdateLeaderBoardPlayerInfo(const std::string& boardName, const PlayerInfo& playerInfo);

    // The best entries, and then the user's if it is not among them.
    void GetTopLeaderBoards(const std::string& userId, const std::string& boardName,
                            SortType sortMethod, int limit, CloudBoardResult onSuccessCallback,
                            ApiAction onErrorCallback = {});
    // From the user's entry towards the top.
    void GetNearByLeaderBoards(const std::string& userId, const std::string& boardName,
                               SortType sortMethod, int limit, CloudBoardResult onSuccessCallback,
                               ApiAction onErrorCallback = {});
    // From the user's entry towards the bottom; with the best entries too, each user comes once.
    void GetLeaderBoards(const std::string& userId, const std::string& boardName,
                         SortType sortMethod, bool includeTopList, int limit,
                         CloudBoardResult onSuccessCallback, ApiAction onErrorCallback = {});

private:
    using Entries = std::vector<LeaderBoardItem>;
    using OwnEntryStep = std::function<void(const Document& document, const LeaderBoardItem& own)>;

    // Each goes on to `next`, or else gives `onFailure` none.
    void ReadOwnEntry(DocumentPath path, CloudBoardResult onFailure, OwnEntryStep next);
    void ReadEntries(DocumentQuery query, CloudBoardResult onFailure,
                     std::function<void(Entries)> next);
};

}  // namespace snug
