#pragma once

#include "social/cloud/cloud_facade.h"
#include "social/cloud/cloud_forwarders.h"

namespace snug {

// Users' stat points in the tree. It answers on a worker thread, and never by a time-out.
class UserStatsFacade : CloudFacade {
public:
    static constexpr const char* UserRoot = "users";
    static constexpr const char* UserStatPoints = "user_stat_points";
    static constexpr const char* ValueFloat = "field_value_float";

    static UserStatsFacade& GetInstance();
    static TreePath GetUserStatPointsReferences(const std::string& userId);

    UserStatsFacade() : CloudFacade(Opening::Never) {}

    // A point that is not there yet is stored with the value 0.
    void GetUserStatPoint(const std::string& userId, const std::string& fieldName,
                          StatPointResult onSuccess, ApiAction onError = {},
                          ApiAction onTimeout = {});
    // The value never falls below 0. Gives the point as it is afterwards.
    void AddUserStatPoint(const std::string& userId, const std::string& fieldName, float delta,
                          StatPointResult onSuccess, ApiAction onError = {},
                          ApiAction onTimeout = {});
};

}  // namespace snug
