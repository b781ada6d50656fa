#pragma once

#include <array>
#include <string_view>

namespace snug {

// The vocabulary of the backend's API.
struct ApiSettings {
    // Keys of the runtime parameters.
    static constexpr const char* API_VERSION = "API_VERSION";
    static constexpr const char* DEVICE_ID = "DEVICE_ID";
    static constexpr const char* DEVICE_TYPE = "DEVICE_TYPE";
    static constexpr const char* SESSION_LOGIN_TOKEN = "SESSION_LOGIN_TOKEN";
    static constexpr const char* LOGGED_IN_USER = "LOGGED_IN_USER";
    static constexpr const char* TMP_SESSION_LOGIN_TOKEN = "TMP_SESSION_LOGIN_TOKEN";
    static constexpr const char* TMP_LOGGED_IN_USER = "TMP_LOGGED_IN_USER";
    static constexpr const char* API_KEY = "API_KEY";
    static constexpr const char* LOCAL_DATA_ENCRYPT_KEY = "LOCAL_DATA_ENCRYPT_KEY";
    static constexpr const char* APPLICATION_VERSION = "APPLICATION_VERSION";
    static constexpr const char* APPLICATION_KEY = "APPLICATION_KEY";
    static constexpr const char* SYSTEM_LANGUAGE = "SYSTEM_LANGUAGE";
    static constexpr const char* API_CACHE = "API_CACHE";
    static constexpr const char* API_SERVER_TIMESTAMP = "API_SERVER_TIMESTAMP";
    static constexpr const char* API_SERVER_TIMESTAMP_CHECK = "API_SERVER_TIMESTAMP_CHECK";

    // Members of a reply.
    static constexpr const char* RESPONSE_DATA = "data";
    static constexpr const char* RESPONSE_ERROR = "error";
    static constexpr const char* RESPONSE_STATUS = "status";
    static constexpr const char* RESPONSE_CODE = "code";

    // A user's `authentication_method`.
    static constexpr const char* LOGIN_DEVICE_UUID = "0";
    static constexpr const char* LOGIN_FACEBOOK = "1";
    static constexpr const char* LOGIN_GOOGLE = "2";
    static constexpr const char* LOGIN_USERNAME_PASSWORD = "3";

    // Operations of the account side.
    static constexpr const char* API_LOGIN = "Login";
    static constexpr const char* API_GET_APPLICATION_DATA = "GetApplicationData";
    static constexpr const char* API_UPDATE_APPLICATION_DATA = "UpdateApplicationData";
    static constexpr const char* API_SEND_USER_EVENT = "SendUserEvent";
    static constexpr const char* API_SEND_USER_EVENT_LIST = "SendUserEventList";
    static constexpr const char* API_UPDATE_USER_DATA = "UpdateUserData";
    static constexpr const char* API_UPDATE_PROFILE = "UpdateProfile";
    static constexpr const char* API_SEND_GAME_USER_ACTION_LOG = "SendGameUserActionLog";
    static constexpr const char* API_GET_USER_MESSAGE = "GetUserMessages";
    static constexpr const char* API_UPDATE_MESSAGE_STATUS = "UpdateMessageStatus";
    static constexpr const char* API_SEND_MESSAGE = "SendMessage";
    static constexpr const char* API_DELETE_USER_DATA = "DeleteUserData";
    static constexpr const char* API_RESET_USER_DATA = "ResetUserData";
    static constexpr const char* API_SEARCH_USER = "SearchUser";
    static constexpr const char* API_UNBLOCK_USER = "UnblockUser";
    static constexpr const char* API_GET_USER_PROFILE = "GetUserProfile";
    static constexpr const char* API_GET_USERS_BY_USER_DATAS = "GetUsersByUserData";
    static constexpr const char* API_GET_USERS_BY_SOCIAL_ID = "GetUsersBySocialId";
    static constexpr const char* API_GET_USER_DATA_BY_USER_LIST = "GetUserDataByUserList";
    static constexpr const char* API_UPDATE_USER_LEADER_BOARD = "UpdateUserLeaderboard";
    static constexpr const char* API_ADD_USER_LEADER_BOARD = "AddUserLeaderboard";
    static constexpr const char* API_GET_LEADER_BOARD = "GetLeaderBoard";
    static constexpr const char* API_GET_LEADER_BOARD_BY_ZONE = "GetLeaderBoardByZone";
    static constexpr const char* API_GET_LEADER_BOARD_BY_USER = "GetLeaderboardByUser";
    static constexpr const char* API_ADD_USER_STAT_POINT = "AddUserStatPoint";
    static constexpr const char* API_GET_USER_STAT_POINT = "GetUserStatPoint";
    static constexpr const char* API_ADD_SERVER_OBJECT_STAT_POINT = "AddServerObjectStatPoint";
    static constexpr const char* API_GET_SERVER_OBJECT_STAT_POINT = "GetServerObjectStatPoint";
    static constexpr const char* API_ADD_GAME_USER_EVENT_HISTORY = "AddGameUserEventHistory";
    static constexpr const char* API_GET_GAME_USER_EVENT_HISTORY = "GetGameUserEventHistory";
    static constexpr const char* API_GET_SERVER_TIMESTAMP = "GetServerTimestamp";
    static constexpr const char* API_CHECK_CONNECTION = "CheckConnection";
    static constexpr const char* API_UPLOAD_FILE = "UploadFile";

    // Operations of the social side.
    static constexpr const char* API_ADD_GAME_CLAN = "AddGameClan";
    static constexpr const char* API_UPDATE_GAME_CLAN = "UpdateGameClan";
    static constexpr const char* API_UPDATE_GAME_CLAN_STAT_POINT = "UpdateGameClanStatPoint";
    static constexpr const char* API_SEARCH_CLAN_BY_NAME = "SearchClanByName";
    static constexpr const char* API_GET_RECOMMENDED_CLAN = "GetRecommendedClans";
    static constexpr const char* API_GET_MEMBER_CLAN = "GetMemberClans";
    static constexpr const char* API_SEND_JOIN_CLAN_REQUEST = "SendJoinClanRequest";
    static constexpr const char* API_UPDATE_CLAN_MEMBER_STATUS = "UpdateClanMemberStatus";
    static constexpr const char* API_UPDATE_CLAN_MEMBER_STAT_POINT = "UpdateClanMemberStatPoint";
    static constexpr const char* API_UPDATE_CLAN_MEMBER_ROLE = "UpdateClanMemberRole";
    static constexpr const char* API_GET_CLAN_MEMBER_BY_ID_LIST = "GetClanMemberByIdList";
    static constexpr const char* API_GET_CLAN_INFO = "GetClanInfo";
    static constexpr const char* API_ADD_GAME_TRANSFER_ORDER = "AddGameTransferOrder";
    static constexpr const char* API_UPDATE_GAME_TRANSFER_ORDER = "UpdateGameTransferOrder";
    static constexpr const char* API_SEARCH_GAME_TRANSFER_ORDER = "SearchGameTransferOrders";
    static constexpr const char* API_GET_GAME_TRANSFER_ORDER_BY_USER =
        "GetGameTransferOrdersByUser";
    static constexpr const char* API_ADD_CLAN_TRANSFER_REQUEST = "AddClanTransferRequest";
    static constexpr const char* API_UPDATE_CLAN_TRANSFER_REQUEST = "UpdateClanTransferRequest";
    static constexpr const char* API_ADD_CLAN_TRANSFER_RESPONSE = "AddClanTransferResponse";
    static constexpr const char* API_UPDATE_CLAN_TRANSFER_RESPONSE = "UpdateClanTransferResponse";
    static constexpr const char* API_GET_CLAN_TRANSFER_REQUESTS = "GetClanTransferRequests";
    static constexpr const char* API_GET_CLAN_TRANSFER_REQUEST_BY_ID = "GetClanTransferRequestById";
    static constexpr const char* API_GET_CLAN_TRANSFER_REQUEST_BY_USER =
        "GetClanTransferRequestByUser";
    static constexpr const char* API_GET_CLAN_TRANSFER_RESPONSES_BY_USER =
        "GetClanTransferResponsesByUser";
    static constexpr const char* API_GET_GAME_EVENT_OBJECT = "GetGameEventObject";
    static constexpr const char* API_UPDATE_GAME_EVENT_OBJECT = "UpdateGameEventObjectPoint";
    static constexpr const char* API_GET_ACTIVE_SEASON = "GetActiveSeason";
    static constexpr const char* API_GET_LAST_SEASON = "GetLastSeason";
    static constexpr const char* API_SEND_SEASON_ENROLLMENT = "SendSeasonEnrollment";
    static constexpr const char* API_GET_LEAGUE_ASSIGNMENTS = "GetLeagueAssignments";
    static constexpr const char* API_GET_LEAGUE_SCHEDULE = "GetLeagueSchedules";
    static constexpr const char* API_CREATE_LEAGUE_MEMBER_MATCH = "CreateLeagueMemberMatch";
    static constexpr const char* API_GET_LEAGUE_MEMBER_MATCH = "GetLeagueMemberMatch";
    static constexpr const char* API_UPDATE_LEAGUE_MEMBER_MATCH_STATUS =
        "UpdateLeagueMemberMatchStatus";
    static constexpr const char* API_UPDATE_LEAGUE_MEMBER_MATCH_RESULT =
        "UpdateLeagueMemberMatchResult";
    static constexpr const char* API_UPDATE_LEAGUE_CLAN_STAT_POINT = "UpdateLeagueClanStatPoint";
    static constexpr const char* API_GET_CLAN_LEADER_BOARD = "GetClanLeaderBoard";

    // Operations that this game never sends.
    static constexpr const char* API_CONFIRM_LINK_FB_ACCOUNT = "ConfirmLinkFacebookAccount";
    static constexpr const char* API_LINK_FB_ACCOUNT = "LinkFacebookAccount";
    static constexpr const char* API_GET_AUDIO_FROM_TEXT = "GetAudioFromText";
    static constexpr const char* API_GET_APPLICATION_AUDIO_RESOURCES =
        "GetApplicationAudioResources";
    static constexpr const char* API_GET_APPLICATION_MATERIALS = "GetApplicationMaterials";
    static constexpr const char* API_ADD_GAME_CHARACTER = "AddGameCharacter";
    static constexpr const char* API_UPDATE_GAME_CHARACTER_NAME = "UpdateGameCharacterName";
    static constexpr const char* API_UPDATE_GAME_CHARACTER_DATAS = "UpdateGameCharacterData";
    static constexpr const char* API_UPDATE_GAME_CHARACTER_ITEM_STATUS =
        "UpdateGameCharacterItemStatus";
    static constexpr const char* API_BUY_GAME_CHARACTER_ITEM = "BuyGameCharacterItem";
    static constexpr const char* API_GET_AVAILABLE_GAME_CHARACTER_ITEMS =
        "GetAvailableGameCharacterItems";

    // Keys of the send throttle. Each action log adds its id to the last.
    static constexpr const char* kUserDataThrottle = "UpdateUserDataRequest";
    static constexpr const char* kCharacterDataThrottle = "UpdateGameCharacterDataRequest";
    static constexpr const char* kEventListThrottle = "SendUserEventListRequest";
    static constexpr const char* kActionLogThrottle = "SendGameUserActionLogRequest";

    // What the backend's text-to-speech operation takes.
    static constexpr std::array<std::string_view, 2> LANGUAGE_OPTIONS = {"vi", "en"};
    static constexpr std::array<std::string_view, 40> RESOURCES_GOOGLE_VOICES = {
        "vi-VN-Wavenet-A",  "vi-VN-Wavenet-B",  "vi-VN-Wavenet-C",  "vi-VN-Wavenet-D",
        "vi-VN-Standard-A", "vi-VN-Standard-B", "vi-VN-Standard-C", "vi-VN-Standard-D",
        "en-AU-Wavenet-A",  "en-AU-Wavenet-B",  "en-AU-Wavenet-C",  "en-AU-Wavenet-D",
        "en-GB-Wavenet-A",  "en-GB-Wavenet-B",  "en-GB-Wavenet-C",  "en-GB-Wavenet-D",
        "en-IN-Wavenet-A",  "en-IN-Wavenet-B",  "en-IN-Wavenet-C",  "en-US-Wavenet-A",
        "en-US-Wavenet-B",  "en-US-Wavenet-C",  "en-US-Wavenet-D",  "en-US-Wavenet-E",
        "en-US-Wavenet-F",  "en-IN-Standard-A", "en-IN-Standard-B", "en-IN-Standard-C",
        "en-GB-Standard-A", "en-GB-Standard-B", "en-GB-Standard-C", "en-GB-Standard-D",
        "en-US-Standard-B", "en-US-Standard-C", "en-US-Standard-D", "en-US-Standard-E",
        "en-AU-Standard-A", "en-AU-Standard-B", "en-AU-Standard-C", "en-AU-Standard-D"};

    static std::string_view GetLanguageOption(size_t i) { return LANGUAGE_OPTIONS.at(i); }
    static std::string_view GetVoiceCharacter(size_t i) { return RESOURCES_GOOGLE_VOICES.at(i); }
};

}  // namespace snug
