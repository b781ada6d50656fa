#pragma once

#include <string>
#include <vector>

#include "model/base/base_model.h"
#include "platform/io/save_type.h"

namespace snug {

// Where the backend thinks the client is.
struct IPAddress : BaseModel {
    std::string client_ip;
    std::string client_ip_long;
    std::string country_code;
    std::string country_name;
    std::string region_name;
    std::string latitude;
    std::string longitude;
    std::string time_zone;
    std::string zip_ocd;
    SNUG_RECORD(IPAddress, BaseModel, client_ip, client_ip_long, country_code, country_name,
                region_name, latitude, longitude, time_zone, zip_ocd)
};

// Comes with every successful reply and goes back, unread, with the next request.
struct ApiCache : BaseModel {
    std::vector<int> tarn_core_application_event_counters;
    int to_day_event_counter = 0;
    std::string user_ages;
    std::vector<int> tarn_core_user_event_counters;
    std::vector<int> tarn_core_logs;
    std::vector<int> tarn_core_users;
    IPAddress ip_cache;
    std::vector<int> tarn_core_game_event_objects;
    std::vector<int> tarn_core_leaderboards;
    std::vector<int> tarn_core_user_extracted_datas;
    int cache_timestamp = 0;
    SNUG_RECORD(ApiCache, BaseModel, tarn_core_application_event_counters, to_day_event_counter,
                user_ages, tarn_core_user_event_counters, tarn_core_logs, tarn_core_users, ip_cache,
                tarn_core_game_event_objects, tarn_core_leaderboards,
                tarn_core_user_extracted_datas, cache_timestamp)
};
SNUG_SAVE_TYPE(SaveType_ApiCache, ApiCache, tarn_core_application_event_counters,
               to_day_event_counter, user_ages, tarn_core_user_event_counters, tarn_core_logs,
               tarn_core_users, cache_timestamp);

}  // namespace snug
