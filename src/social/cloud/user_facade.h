#pragma once

#include "social/cloud/cloud_facade.h"
#include "social/cloud/cloud_forwarders.h"

namespace snug {

// Players' public summaries. It answers on a worker thread, and never by the error callback.
class UserFacade : CloudFacade {
public:
    static UserFacade& GetInstance();

    UserFacade() : CloudFacade(Opening::WithoutPersistence) {}

    void SavePlayerInfo(const PlayerInfo& playerInfo);
    // One that only the document store has is copied into the tree.
    void GetPlayerInfo(const std::string& userId, PlayerInfoResult onCompleteCallback,
                       ApiAction onErrorCallback = {});
    void GetPlayerInfoFromFirestore(const std::string& userId, PlayerInfoResult onCompleteCallback,
                                    ApiAction onErrorCallback = {});

    // For maintenance: removes the users 800000 to 879999, one after another.
    void DeleteAll();
    // Removes that user, and goes on to the end of that range.
    void DeleteUserId(int id);
};

}  // namespace snug
