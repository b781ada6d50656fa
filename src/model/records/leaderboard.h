/*
 * Holds the rows of a leaderboard and the event objects that are ranked on boards of their own. An
 * EventObject derives its board name from its event, and a LeaderBoardItem names its board in a
 * plain field. Both keep their nested record as a JSON string, which is parsed into the type the
 * caller asks for on each call.
 */
#pragma once

#include <optional>
#include <string>

#include "model/base/base_model.h"
#include "platform/core/enum.h"
#include "platform/io/save_type.h"

namespace snug {

enum class GameEventType { All, Clan, Team };

// Numbering starts at 1, so a zero value matches neither direction.
SNUG_ENUM(SortType, Ascendent = 1, Descendent = 2);

// An object of a clan or team event, which has a leaderboard of its own.
struct EventObject : BaseModel {
    // The name of that leaderboard.
    std::string GetDataName() const { return "EventObject_" + std::to_string(event_id); }

    template <class T>
    std::optional<T> GetObjectInfo() const {
        return CreateFromJSON<T>(object_info);
    }

    std::string clan_id = "0";
    // Forms the board name: 7 gives "EventObject_7", so objects that share an event share a board
    // name.
    int event_id = 0;
    GameEventType event_type = GameEventType::All;
    int running_number = 0;
    int object_point = 0;
    int level = 0;
    std::string object_info;
    SNUG_RECORD(EventObject, BaseModel, clan_id, event_id, event_type, running_number, object_point,
                level, object_info)
};

struct LeaderBoardItem : BaseModel {
    template <class T>
    std::optional<T> GetPlayerInfo() const {
        return CreateFromJSON<T>(player_info);
    }

    int rank = 0;
    std::string board_name;
    int score = 0;
    std::string user_id;
    std::string fullname;
    std::string avatar;
    std::string title;
    std::string is_test_user = "0";
    std::string player_info;
    int event_id = 0;
    GameEventType event_type = GameEventType::All;
    std::string clan_id = "0";
    int running_number = 0;
    int number_of_updates = 0;
    SNUG_RECORD(LeaderBoardItem, BaseModel, rank, board_name, score, user_id, fullname, avatar,
                title, is_test_user, player_info, event_id, event_type, clan_id, running_number,
                number_of_updates)
};
// Lists only the first eight fields; player_info and the event, clan and update fields are not
// among them.
SNUG_SAVE_TYPE(SaveType_LeaderBoardItem, LeaderBoardItem, rank, board_name, score, user_id,
               fullname, avatar, title, is_test_user);

}  // namespace snug
