#pragma once

#include "social/cloud/clan_store_records.h"
#include "social/cloud/cloud_facade.h"

namespace snug {

// Clans and their members in the tree. It answers on a worker thread: success only once a write is
// done, and the error callback for a failure, for what is not found and for what exists already.
class ClanFacade : CloudFacade {
public:
    static ClanFacade& GetInstance();

    ClanFacade() : CloudFacade(Opening::WithoutPersistence) {}
    void Initialize() {}

    // Keeps a copy of the user beside the clans, under the user's id.
    void SaveUser(const User& u);

    void CreateClan(const FBClan& clan, ApiAction onSuccessCallback,
                    ApiAction onErrorCallback = {});
    void GetClanByName(const std::string& name, ApiResult<FBClan> onSuccessCallback,
                       ApiAction onErrorCallback = {});
    // The clans that follow the named one, or all for "", in the order of their `level` texts.
    void GetClanByLevel(int level, const std::string& afterClanName, int numberToRetrieve,
                        ApiResult<std::vector<FBClan>> onSuccessCallback,
                        ApiAction onErrorCallback = {});

    // These two refuse a member who is stored already.
    void SendJoinClanRequest(const std::string& clanName, std::string userId, std::string role,
                             ApiAction onSuccessCallback, ApiAction onErrorCallback = {});
    void CreateNewClanMember(const std::string& clanName, const FBClanMember& clanMember,
                             ApiAction onSuccessCallback, ApiAction onErrorCallback = {});
    void UpdateClanMember(const std::string& clanName, const FBClanMember& clanMember,
                          ApiAction onSuccessCallback, ApiAction onErrorCallback = {});
    // Gives none for a stored value that is no member.
    void GetClanMember(const std::string& clanName, const std::string& userId,
                       ApiResult<std::optional<FBClanMember>> onSuccessCallback,
                       ApiAction onErrorCallback = {});

    // Each sets the caller's record to its status, and stores it as `UpdateClanMember` does.
    void ApproveJoinClanRequest(const std::string& clanName, FBClanMember& clanMember,
                                ApiAction onSuccessCallback, ApiAction onErrorCallback = {});
    void RejectJoinClanRequest(const std::string& clanName, FBClanMember& clanMember,
                               ApiAction onSuccessCallback, ApiAction onErrorCallback = {});
    void BanClanMember(const std::string& clanName, FBClanMember& clanMember,
                       ApiAction onSuccessCallback, ApiAction onErrorCallback = {});
    void KickoutClanMember(const std::string& clanName, FBClanMember& clanMember,
                           ApiAction onSuccessCallback, ApiAction onErrorCallback = {});
    void LeaveClan(const std::string& clanName, FBClanMember& clanMember,
                   ApiAction onSuccessCallback, ApiAction onErrorCallback = {});

private:
    static void ListClans(TreeQuery query, std::string skippedName, size_t count,
                          ApiResult<std::vector<FBClan>> onSuccess, ApiAction onError);
};

}  // namespace snug
