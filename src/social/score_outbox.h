#pragma once

#include <map>
#include <string>
#include <vector>

#include "backend/api/api_callbacks.h"
#include "backend/api/board_key.h"

namespace snug {

// The scores on their way to their boards. Each is kept, in the save store, from the moment it is
// set until the backend has it, so that a score whose answer was lost, or which could not be sent
// at all, reaches its board once the backend is back: once, and never over a newer score of its
// board. A board has one request out at a time. A score that may have arrived without its answer is
// settled by asking the board first, as sending it again would make the player last among equal
// scores. Main thread only.
class ScoreOutbox {
public:
    static ScoreOutbox& Get();

    ScoreOutbox();

    // Sends the score now unless its board has a request out, and keeps it until the backend has
    // it. The callbacks hear how this score's first sending ends.
    void Post(std::string userId, const BoardKey& board, int score, ApiResult<int> onComplete,
              ApiAction onError, ApiAction onTimeout);
    // At every tick of a logged-in engine: every `minTicks`, the scores that wait are settled and
    // sent again. Those of another user than `userId` are dropped, as the backend takes no score
    // but its own user's.
    void Tick(const std::string& userId, int minTicks);

    bool IsEmpty() const { return _scores.empty(); }

private:
    struct Listeners {
        ApiResult<int> onComplete;
        ApiAction onError;
        ApiAction onTimeout;
    };
    struct Unsent {
        std::string userId;
        BoardKey board;
        int score = 0;
        // The number of the request that is out, 0 for none, and the ticks for which it has been.
        int out = 0;
        int ticksOut = 0;
        // Whether a sending may have reached the board without its answer coming back.
        bool mayHaveArrived = false;
        std::vector<Listeners> waiting;
    };
    enum class Outcome { Stored, Refused, Unanswered };

    void Send(const std::string& key);
    void Settle(const std::string& key);
    void Finish(const std::string& key, int request, int sent, Outcome outcome);
    // The request is out no more; false if the score is gone or has another request out.
    bool Back(const std::string& key, int request);
    void Keep() const;
    void Restore();

    std::map<std::string, Unsent> _scores;
    int _lastRequest = 0;
    int _ticks = 0;
};

}  // namespace snug
