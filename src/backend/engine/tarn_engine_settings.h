#pragma once

#include <array>

namespace snug {

// The engine's names for runtime parameters, saved values and application-data items.
struct TarnEngineSettings {
    static constexpr const char* GAME_ENGINE_OWNER = "OwnerInfo";
    static constexpr const char* GAME_ENGINE_USER = "GameEngineUser";
    static constexpr const char* GAME_ENGINE_USER_CHECKSUM = "GameEngineUserChecksum";
    static constexpr const char* GAME_ENGINE_APPLICATION_DATA = "GameEngineApplicationData";
    static constexpr const char* GAME_ENGINE_DEFAULT_CHARACTER_DATA = "DefaultCharacterData";
    static constexpr const char* GAME_ENGINE_DEFAULT_USER_DATA = "DefaultUserData";
    static constexpr const char* GAME_ENGINE_ACTION_LOGS = "TarnActionLogs";
    static constexpr const char* GAME_ENGINE_ACTION_LOGS_KEY_LOOKUP = "TarnActionLogsKeyLookup";
    static constexpr const char* GAME_ENGINE_ACTION_LOGS_COUNTER = "TarnActionLogsCounter";
    static constexpr const char* GAME_ENGINE_VARIABLES = "Variables";
    static constexpr const char* GAME_ENGINE_MIN_USER_DATA_UPDATE_DURATION =
        "MinUserDataUpdateDuration";
    static constexpr const char* GAME_ENGINE_BUILD_META_DATA_HASH = "BuildMetaDataHash";
    static constexpr const char* GAME_ENGINE_BUILD_META_FILE_LIST = "BuildMetaFileList";
    static constexpr const char* GAME_ENGINE_EVENT_CACHE = "TarnEventCache";
    static constexpr const char* GAME_ENGINE_SCREEN_TIME_CACHE = "TarnScreenTimeCache";
    static constexpr const char* GAME_ENGINE_SCREEN_TIME_CACHE_PREFIX = "screenTime_";
    static constexpr const char* GAME_ENGINE_LAST_SCREEN = "TarnLastScreen";
    static constexpr const char* GAME_ENGINE_LAST_SCREEN_TIMESTAMP = "TarnLastScreenTimeStamp";
    static constexpr const char* GAME_ENGINE_EVENT_COUNTER_CACHE = "TarnEventCounterCache";
    static constexpr const char* GAME_ENGINE_EVENT_COUNTER_CACHE_PREFIX = "eventCounter_";
    static constexpr const char* GAME_ENGINE_MAX_EVENT_COUNTER_QUEUE = "MaxEventCounterQueue";
    static constexpr const char* GAME_ENGINE_FB_LIST_OF_REMOTE_CONFIG_KEYS =
        "FirebaseListOfRemoteConfigKeys";
    static constexpr const char* GAME_ENGINE_FB_USER_ID = "FirebaseUserId";
    static constexpr const char* GAME_ENGINE_USER_MESSAGE = "GameEngineUserMessages";
    static constexpr const char* GAME_ENGINE_ADS_DISTRIBUTION = "AdsDistribution";
    static constexpr const char* GAME_ENGINE_ADS_UNIT_CONFIGURAIONS = "AdsUnitConfigurations";
    static constexpr const char* GAME_ENGINE_PRODUCT_STORE_CONFIGURAIONS =
        "ProductStoreConfigurations";
    static constexpr const char* GAME_ENGINE_TIME_LAP_INTERSTITIAL = "TimeLapInterstitial";
    static constexpr const char* GAME_ENGINE_USER_VALUE_PROFILE = "UserValueProfile";
    static constexpr const char* GAME_ENGINE_IS_SIGN_OUT = "IsSignOut";
    static constexpr const char* GAME_ENGINE_BUILD_CONFIGURATION_LOCATION =
        "GameEngine_BuildConfigurationLocation";
    static constexpr const char* GAME_ENGINE_BUILD_CONFIGURATION_LOCATION_EDITOR =
        "GameEngine_BuildConfigurationLocation_Editor";
    static constexpr const char* GAME_ENGINE_CONFIGURATION_HOLDER =
        "GameConfig_GameConfigurationHolder";
    static constexpr const char* GAME_ENGINE_USER_STAT_POINTS = "UserStatPoints";
    static constexpr std::array GAME_ENGINE_APPLICATION_DATA_ITEM = {
        GAME_ENGINE_DEFAULT_USER_DATA,
        GAME_ENGINE_DEFAULT_CHARACTER_DATA,
        GAME_ENGINE_MIN_USER_DATA_UPDATE_DURATION,
        GAME_ENGINE_MAX_EVENT_COUNTER_QUEUE,
        GAME_ENGINE_OWNER,
        GAME_ENGINE_ADS_DISTRIBUTION,
        GAME_ENGINE_ADS_UNIT_CONFIGURAIONS,
        "GameEngine_DataConfiguration"};
};

}  // namespace snug
