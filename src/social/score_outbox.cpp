/*
 * Keeps one pending score for each pair of user and board, and drives it until the backend has
 * stored or refused it. Post records, saves and sends a score; Tick retries those with no request
 * out, through Settle when an earlier sending may have landed and through Send otherwise. Answers
 * pass through Back, whose request numbers keep an abandoned request from touching the entry. All
 * of them work on the map _scores, and Keep rewrites its saved copy whenever a score is set or
 * removed.
 */
#include "social/score_outbox.h"

#include <algorithm>

#include "backend/api/api_error_code.h"
#include "backend/api/api_utils.h"
#include "backend/engine/engine_settings.h"
#include "backend/records/leaderboard_records.h"
#include "backend/tarn_adaptor.h"
#include "platform/core/runtime.h"
#include "platform/io/save_store.h"

namespace snug {
namespace {

constexpr const char* kSaveKey = "GameEngineUnsentScores";

// How the scores are kept in the save store.
struct UnsentScore : BaseModel {
    std::string userId;
    std::string board;
    EventObject event;
    int score = 0;
    SNUG_RECORD(UnsentScore, BaseModel, userId, board, event, score)
};

struct UnsentScores : BaseModel {
    std::vector<UnsentScore> scores;
    SNUG_RECORD(UnsentScores, BaseModel, scores)
};

// The line breaks keep the parts apart: user "ab" on board "c" and user "a" on board "bc" get
// different keys. With the event in the key, one board holds a separate score for each event.
std::string KeyOf(const std::string& userId, const BoardKey& board) {
    return userId + "\n" + board.name + "\n" + board.event.ToJson();
}

// A request whose answer has not come in this many ticks past its time-out never answers: an
// invalid session, for one, calls none of its callbacks.
int TicksToGiveUp() {
    // A TimeOut of 10 gives 21, so Tick gives the request up at its 22nd tick.
    return static_cast<int>(EngineSettings::Get().TimeOut) * 2 + 1;
}

}  // namespace

ScoreOutbox& ScoreOutbox::Get() {
    return Runtime::Service<ScoreOutbox>();
}

ScoreOutbox::ScoreOutbox() {
    Restore();
}

void ScoreOutbox::Post(std::string userId, const BoardKey& board, int score,
                       ApiResult<int> onComplete, ApiAction onError, ApiAction onTimeout) {
    const std::string key = KeyOf(userId, board);
    Unsent& unsent =
        _scores.try_emplace(key, Unsent{.userId = std::move(userId), .board = board}).first->second;
    // The newest score replaces the waiting one, even if it is lower. With 120 out and 150 posted,
    // nothing is sent here; once 120 is stored or refused, Finish sees that the scores differ and
    // sends 150.
    unsent.score = score;
    unsent.waiting.push_back({std::move(onComplete), std::move(onError), std::move(onTimeout)});
    // Saved before the sending, so that the score outlasts a program that ends while the request
    // is out.
    Keep();
    if (unsent.out == 0) {
        Send(key);
    }
}

void ScoreOutbox::Tick(const std::string& userId, int minTicks) {
    const bool isDue = ++_ticks >= minTicks;
    if (isDue) {
        _ticks = 0;
    }
    // The keys are gathered first, as Send and Settle may run callbacks at once that erase
    // entries, which the iterator of the loop would not survive.
    std::vector<std::string> due;
    for (auto place = _scores.begin(); place != _scores.end();) {
        Unsent& unsent = place->second;
        // With `out` back at 0, a late answer no longer matches in Back, and the score is settled
        // before it is sent again.
        if (unsent.out != 0 && ++unsent.ticksOut > TicksToGiveUp()) {
            unsent.out = 0;
            unsent.mayHaveArrived = true;
        }
        // An entry whose request is out stays until that ends, and one with an empty user id is
        // kept for whoever is logged in.
        if (unsent.out == 0 && !unsent.userId.empty() && unsent.userId != userId) {
            place = _scores.erase(place);
            Keep();
            continue;
        }
        if (unsent.out == 0 && isDue) {
            due.push_back(place->first);
        }
        ++place;
    }
    for (const std::string& key : due) {
        const auto place = _scores.find(key);
        if (place != _scores.end() && place->second.out == 0) {
            place->second.mayHaveArrived ? Settle(key) : Send(key);
        }
    }
}

void ScoreOutbox::Send(const std::string& key) {
    Unsent& unsent = _scores.at(key);
    const int request = unsent.out = ++_lastRequest;
    const int score = unsent.score;
    unsent.ticksOut = 0;
    unsent.mayHaveArrived = true;
    // The listeners leave with this request, so those of a later Post wait for their own sending.
    // `hear` empties the list as it reads it, so none is called twice.
    auto listeners = std::make_shared<std::vector<Listeners>>(std::exchange(unsent.waiting, {}));
    const auto hear = [listeners](const auto& call) {
        for (const Listeners& one : std::exchange(*listeners, {})) {
            call(one);
        }
    };
    // Finish comes before the listeners, so that one which posts again finds the entry already
    // dealt with.
    const auto onStored = [this, key, request, score, hear](int) {
        Finish(key, request, score, Outcome::Stored);
        hear([score](const Listeners& one) { CallIfGiven(one.onComplete, score); });
    };
    const auto onError = [this, key, request, score, hear](int status) {
        const bool isUnanswered = status == kNoUsableReply || status == ApiErrorCode::UserNotLogin;
        Finish(key, request, score, isUnanswered ? Outcome::Unanswered : Outcome::Refused);
        hear([](const Listeners& one) { CallIfGiven(one.onError); });
    };
    const auto onTimeout = [this, key, request, score, hear] {
        Finish(key, request, score, Outcome::Unanswered);
        hear([](const Listeners& one) { CallIfGiven(one.onTimeout); });
    };
    // Its callbacks may come before it returns, and take the score away with them.
    const BoardKey board = unsent.board;
    TarnAdaptor::UpdateLeaderBoardInTarn(unsent.userId, board, score, onStored, onError, onTimeout);
}

void ScoreOutbox::Settle(const std::string& key) {
    Unsent& unsent = _scores.at(key);
    const int request = unsent.out = ++_lastRequest;
    unsent.ticksOut = 0;
    const auto onBoard = [this, key, request](const std::vector<LeaderBoardItem>& entries) {
        if (!Back(key, request)) {
            return;
        }
        Unsent& unsent = _scores.at(key);
        const auto own = std::ranges::find(entries, unsent.userId, &LeaderBoardItem::user_id);
        // Compared with the present score: one posted while the board was being asked does not
        // match, and so is sent.
        if (own != entries.end() && own->score == unsent.score) {
            _scores.erase(key);
            Keep();
        } else {
            unsent.mayHaveArrived = false;
            Send(key);
        }
    };
    // `mayHaveArrived` stays set, so a later Tick asks the board again.
    const auto onFailure = [this, key, request] { Back(key, request); };
    const BoardKey board = unsent.board;
    TarnAdaptor::GetLeaderBoardFromTarnServer(board, SelectBoardOption::NearByOnly, onBoard,
                                              SortType::Descendent, 0, 1, onFailure, onFailure);
}

// If request 3 was given up and request 4 is out, the late answer to 3 finds 4 here and changes
// nothing.
bool ScoreOutbox::Back(const std::string& key, int request) {
    const auto place = _scores.find(key);
    if (place == _scores.end() || place->second.out != request) {
        return false;
    }
    place->second.out = 0;
    return true;
}

void ScoreOutbox::Finish(const std::string& key, int request, int sent, Outcome outcome) {
    if (!Back(key, request)) {
        return;
    }
    Unsent& unsent = _scores.at(key);
    if (outcome == Outcome::Unanswered) {
        return;
    }
    if (outcome == Outcome::Refused) {
        ApiUtils::Log("The board {} refused the score {}", unsent.board.name, sent);
    }
    if (unsent.score != sent) {
        unsent.mayHaveArrived = false;
        Send(key);
        return;
    }
    _scores.erase(key);
    Keep();
}

void ScoreOutbox::Keep() const {
    if (_scores.empty()) {
        SaveStore::Get().Delete(kSaveKey);
        return;
    }
    UnsentScores kept;
    for (const auto& [key, unsent] : _scores) {
        UnsentScore& score = kept.scores.emplace_back();
        score.userId = unsent.userId;
        score.board = unsent.board.name;
        score.event = unsent.board.event;
        score.score = unsent.score;
    }
    SaveStore::Get().SaveRaw(kSaveKey, kept.ToJson());
}

void ScoreOutbox::Restore() {
    const std::optional<std::string> text = SaveStore::Get().LoadRaw(kSaveKey);
    const std::optional<UnsentScores> kept =
        text ? BaseModel::CreateFromJSON<UnsentScores>(*text) : std::nullopt;
    if (!kept) {
        return;
    }
    for (const UnsentScore& score : kept->scores) {
        BoardKey board(score.board);
        board.event = score.event;
        // The saved record does not tell whether a sending was under way, so each restored score
        // counts as one that may have arrived. Of two records with the same key, the later wins.
        _scores.insert_or_assign(KeyOf(score.userId, board), Unsent{.userId = score.userId,
                                                                    .board = board,
                                                                    .score = score.score,
                                                                    .mayHaveArrived = true});
    }
}

}  // namespace snug
