#pragma once

#include <string>

#include "model/records/leaderboard.h"

namespace snug {

// Names a leaderboard: wherever one is asked for, give a board's name or an event object.
struct BoardKey {
    BoardKey(std::string boardName) : name(std::move(boardName)) {}
    BoardKey(const char* boardName) : name(boardName) {}
    BoardKey(const EventObject& eventObject)
        : name(eventObject.GetDataName()), event(eventObject) {}

    std::string name;
    // A default one for a plain board.
    EventObject event;
};

}  // namespace snug
