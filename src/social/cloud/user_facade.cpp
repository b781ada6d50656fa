#include "social/cloud/user_facade.h"

#include "backend/api/api_utils.h"
#include "model/records/player_info.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

constexpr const char* kPlayerInfo = "player_info";
constexpr int kFirstRemovedId = 800'000;
constexpr int kLastRemovedId = 879'999;

}  // namespace

UserFacade& UserFacade::GetInstance() {
    return Runtime::Service<UserFacade>();
}

void UserFacade::SavePlayerInfo(const PlayerInfo& playerInfo) {
    Tree()->Set(UserPath(playerInfo.userId) / kPlayerInfo, StoredForm(playerInfo));
}

void UserFacade::GetPlayerInfo(const std::string& userId, PlayerInfoResult onCompleteCallback,
                               ApiAction /*onErrorCallback*/) {
    const auto copyBack = [this, onCompleteCallback](const std::optional<PlayerInfo>& info) {
        if (info) {
            SavePlayerInfo(*info);
        }
        CallIfGiven(onCompleteCallback, info);
    };
    Tree()->Get(UserPath(userId) / kPlayerInfo, [=, this](const ServiceResult<Json>& read) {
        if (read.IsSuccess() && read.value.IsNull()) {
            GetPlayerInfoFromFirestore(userId, copyBack);
        } else {
            CallIfGiven(onCompleteCallback, RecordIn<PlayerInfo>(read.value));
        }
    });
}

void UserFacade::GetPlayerInfoFromFirestore(const std::string& userId,
                                            PlayerInfoResult onCompleteCallback,
                                            ApiAction /*onErrorCallback*/) {
    _firestore.Get({kPlayerInfo, userId},
                   [onCompleteCallback](const ServiceResult<Document>& read) {
                       std::optional<PlayerInfo> info;
                       if (!read.IsSuccess()) {
                           ApiUtils::Log("{}", read.error);
                       } else if (read.value.Exists()) {
                           info = BaseModel::FromDictionary<PlayerInfo>(read.value.fields);
                       }
                       CallIfGiven(onCompleteCallback, info);
                   });
}

void UserFacade::DeleteAll() {
    ApiUtils::Log("Deelte all data");
    DeleteUserId(kFirstRemovedId);
}

// Each step is a continuation of its own, so the chain does not grow the stack.
void UserFacade::DeleteUserId(int id) {
    const TreePath user = UserPath(std::to_string(id));
    Tree()->Get(user, [this, id, user](const ServiceResult<Json>& read) {
        if (read.IsSuccess()) {
            ApiUtils::Log("Delete: {}", id);
            Tree()->Remove(user);
        } else {
            ApiUtils::Log("Not found id: {}", id);
        }
        if (id < kLastRemovedId) {
            DeleteUserId(id + 1);
        }
    });
}

}  // namespace snug
