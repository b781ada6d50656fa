/*
 * Keeps the counts and records that games write beside the leaderboards: event objects with
 * points, stat points of users and of server objects, and each player's history of games. An event
 * object is found by the four fields that EventKeys reads, and its handlers call
 * RequireEventRights before they ask the store for it. StatUser settles whose stat points are
 * meant: writing them demands the caller's own, while reading takes any existing user. Lists in
 * requests are read with kMostListed as their bound.
 */
#include <algorithm>
#include <charconv>

#include "backend/records/event_records.h"
#include "model/util/cipher.h"
#include "server/api/game_api.h"
#include "social/operations/league_records.h"

namespace snug {
namespace {

using enum ApiErrorCode;

// Bounds both the entries kept for a player and those that one request can read.
constexpr int kMaxHistory = 100;

// Text that does not start with a number, or holds one out of range, leaves value at 0 and raises
// no error. What follows the number is ignored: "1.5x" gives 1.5.
float FloatIn(std::string_view text) {
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

// Fields missing from the request keep the defaults of EventObject, so a request that names none
// of them still has a complete key.
EventObject GameApi::EventKeys() const {
    EventObject keys;
    keys.event_id = _request.Get("EventId", keys.event_id);
    keys.event_type = _request.Among("EventType", keys.event_type, GameEventType::Team);
    keys.clan_id = _request.Get("ClanId", keys.clan_id);
    keys.running_number = _request.Get("RunningNumber", keys.running_number);
    return keys;
}

// An event of no clan is everyone's; a clan's is its approved members' alone.
void GameApi::RequireEventRights(const std::string& clanId) {
    if (clanId == kNoClan) {
        return;
    }
    // Looked up before the membership, so that a clan that does not exist gets its own refusal.
    if (!_store.clans.Find(clanId)) {
        throw ApiRefusal(GameClanDoesNotExist, "There is no such clan");
    }
    OwnMembership(clanId);
}

// The first to ask for an object describes it; its points are the backend's alone.
Json GameApi::GetGameEventObject() {
    const EventObject keys = EventKeys();
    RequireEventRights(keys.clan_id);
    std::optional<EventObject> object = _store.stats.FindEventObject(keys);
    if (!object) {
        // The description arrives enciphered with the application's secret key. When no object can
        // be read from it the request still succeeds, and the object is made from its keys alone.
        const std::optional<std::string> described =
            Decipher(_request.Text("NewObjectInfo"), _settings.ApplicationSecretKey);
        object = BaseModel::CreateFromJSON<EventObject>(described.value_or("")).value_or(keys);
        // These lines must follow the parsing: they overwrite whatever the description says about
        // the key and the points, so it cannot place the object under another key or give it
        // points to begin with.
        object->clan_id = keys.clan_id;
        object->event_id = keys.event_id;
        object->event_type = keys.event_type;
        object->running_number = keys.running_number;
        object->object_point = 0;
        _store.stats.SaveEventObject(*object);
    }
    return ReplyOf(&EventObjectReply::GameEventObject, *object);
}

Json GameApi::UpdateGameEventObjectPoint() {
    const EventObject keys = EventKeys();
    RequireEventRights(keys.clan_id);
    // An object that nobody has asked for yet is created here from its keys, without a
    // description.
    EventObject object = _store.stats.FindEventObject(keys).value_or(keys);
    // The delta comes from the request, and a plain sum of two ints could overflow, which C++
    // leaves undefined; hence BoundedSum.
    object.object_point = BoundedSum(object.object_point, _request.Get<int>("Delta"));
    _store.stats.SaveEventObject(object);
    return ReplyOf(&EventObjectReply::GameEventObject, object);
}

// "" is the caller.
std::string GameApi::StatUser() {
    const std::string named = _request.Text("OtherUserId");
    return named.empty() ? _userId : named;
}

Json GameApi::AddUserStatPoint() {
    const std::string userId = StatUser();
    RequireOwn(userId);
    for (const UserStatPoint& change :
         _request.List<UserStatPoint>("UserStatPoints", kMostListed)) {
        ApiRequest::Require(!change.field_name.empty(), "UserStatPoints");
        _store.stats.AddUserPoint(userId, change);
    }
    // The reply holds the user's points as stored after the changes, not just the fields that were
    // named.
    return ReplyOf(&AddUserStatPointResponse::user_stats, _store.stats.UserPoints(userId));
}

// Stat points are as public as scores.
Json GameApi::GetUserStatPoint() {
    const std::string userId = StatUser();
    if (!_store.accounts.Find(userId)) {
        throw ApiRefusal(UserNotExist, "There is no such user");
    }
    return ReplyOf(&GetUserStatPointResponse::user_stats, _store.stats.UserPoints(userId));
}

Json GameApi::AddServerObjectStatPoint() {
    std::vector<ObjectStatPoint> changed;
    for (const ObjectStatPoint& change :
         _request.List<ObjectStatPoint>("ObjectStatPoints", kMostListed)) {
        // An enum read from a request can hold a number that no enumerator has, so the type is
        // checked against both ends of its range.
        ApiRequest::Require(!change.object_id.empty() && !change.field_name.empty() &&
                                change.field_type >= ObjectFieldType::String &&
                                change.field_type <= ObjectFieldType::Float,
                            "ObjectStatPoints");
        // The reply keeps the order of the request, and an object field named twice appears twice.
        changed.push_back(_store.stats.AddObjectPoint(change));
    }
    return ReplyOf(&AddServerObjectStatPointResponse::ObjectStatPoints, std::move(changed));
}

Json GameApi::GetServerObjectStatPoint() {
    std::vector<ObjectStatPoint> found;
    for (const ObjectStatPoint& asked :
         _request.List<ObjectStatPoint>("ObjectStatPoints", kMostListed)) {
        // Only the id and the field name of what was asked are used; other members sent along have
        // no effect.
        found.push_back(_store.stats.ObjectPoint(asked.object_id, asked.field_name));
    }
    return ReplyOf(&GetServerObjectStatPointResponse::ObjectStatPoints, std::move(found));
}

// A player writes down a game that they took part in, for everyone who did.
Json GameApi::AddGameUserEventHistory() {
    const auto players = _request.List<std::string>("UserList", kMostListed);
    // The caller has to be on the list, so nobody can write down a game for others alone.
    RequireRight(std::ranges::find(players, _userId) != players.end());
    EventHistory entry;
    entry.event_name = _request.FilledText("GameEventName");
    entry.event_details = _request.Text("GameEventDetail");
    entry.timestamp_float = FloatIn(_request.Text("TimestampFloat"));
    // At least the new entry is kept: 0 becomes 1, 500 becomes 100, and a missing field gives 10.
    const int keep = std::clamp(_request.Get("MaxHistoryRecords", 10), 1, kMaxHistory);
    // Everyone is checked before anything is written, so one unknown name leaves no player with an
    // entry. That is why the list is walked twice.
    for (const std::string& player : players) {
        if (!_store.accounts.Find(player)) {
            throw ApiRefusal(UserNotExist, "There is no such user");
        }
    }
    // How much of their history is kept is each player's own choice: an entry written for
    // others is trimmed to the backend's bound alone.
    for (const std::string& player : players) {
        _store.stats.AddHistory(player, entry, player == _userId ? keep : kMaxHistory);
    }
    return Json::Object();
}

Json GameApi::GetGameUserEventHistory() {
    // Unlike the number of entries to keep, the number to read may be 0.
    const int limit = std::clamp(_request.Get("Limit", 10), 0, kMaxHistory);
    return ReplyOf(&GetGameUserEventHistoryResponse::GameEvents,
                   _store.stats.History(_userId, _request.Text("EventName"), limit));
}

}  // namespace snug
