#include "social/cloud/user_stats_facade.h"

#include "backend/api/api_utils.h"
#include "model/records/stat_points.h"
#include "platform/core/runtime.h"
#include "platform/core/text.h"

namespace snug {

UserStatsFacade& UserStatsFacade::GetInstance() {
    return Runtime::Service<UserStatsFacade>();
}

TreePath UserStatsFacade::GetUserStatPointsReferences(const std::string& userId) {
    return TreePath() / UserRoot / userId / UserStatPoints;
}

void UserStatsFacade::GetUserStatPoint(const std::string& userId, const std::string& fieldName,
                                       StatPointResult onSuccess, ApiAction onError,
                                       ApiAction /*onTimeout*/) {
    if (!Tree()) {
        CallIfGiven(onError);
        return;
    }
    UserStatPoint zero(fieldName, 0, "");
    zero.user_id = userId;
    // Only while there is still none, or it would wipe out an addition made since the read.
    const auto create = [stored = StoredForm(zero)](const Json& current) {
        return current.IsNull() ? std::optional(stored) : std::nullopt;
    };
    const TreePath path = GetUserStatPointsReferences(userId) / fieldName;
    Tree()->Get(path, [=](const ServiceResult<Json>& read) {
        if (!read.IsSuccess()) {
            CallIfGiven(onError);
            return;
        }
        if (read.value.IsNull()) {
            Tree()->RunTransaction(path, create, {});
        }
        try {
            CallIfGiven(onSuccess,
                        read.value.IsNull() ? zero : RecordIn<UserStatPoint>(read.value));
        } catch (const std::exception& failure) {
            ApiUtils::Log("{}", failure.what());
            CallIfGiven(onError);
        }
    });
}

void UserStatsFacade::AddUserStatPoint(const std::string& userId, const std::string& fieldName,
                                       float delta, StatPointResult onSuccess, ApiAction onError,
                                       ApiAction onTimeout) {
    if (!Tree()) {
        CallIfGiven(onError);
        return;
    }
    const auto add = [delta](const Json& current) {
        const float sum = ParseNumber<float>(StoredText(current)).value_or(0) + delta;
        return Json(sum > 0 ? sum : 0.0f);
    };
    Tree()->RunTransaction(GetUserStatPointsReferences(userId) / fieldName / ValueFloat, add,
                           [=, this](const auto& /*outcome*/) {
                               GetUserStatPoint(userId, fieldName, onSuccess, onError, onTimeout);
                           });
}

}  // namespace snug
