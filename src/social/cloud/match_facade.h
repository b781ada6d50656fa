#pragma once

#include "social/cloud/cloud_facade.h"
#include "social/cloud/cloud_forwarders.h"

namespace snug {

// Each user's latest matches, in the tree. Its answers are queued.
class MatchFacade : CloudFacade {
public:
    static MatchFacade& GetInstance();

    MatchFacade() : CloudFacade(Opening::WithoutPersistence) {}

    // Stores the whole match under one participant after another, and keeps ten for each.
    void SaveMatchInfo(const PlayerMatch& match);
    // The same, from that participant on.
    void SaveMatchInfo(int index, const std::string& key, const PlayerMatch& match);
    // Under all participants in one update, and without removing any.
    void SaveMatchInfoNew(const PlayerMatch& match);
    // The newest first.
    void GetMatchesHistory(const std::string& userId, int limit,
                           ListResult<PlayerMatch> onSuccessCallback,
                           ApiAction onErrorCallback = {});

private:
    static TreeQuery HistoryOf(const std::string& userId);
    static void MakeRoomForOne(const TreePath& history,
                               const std::vector<RealtimeDatabase::Child>& matches);
};

}  // namespace snug
