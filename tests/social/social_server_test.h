#pragma once

#include <string>
#include <utility>

#include "support/engine_test.h"
#include "support/test_server.h"

namespace snug {

// Players who take turns on one device against the real development backend, each with a folder
// of their own. An operation's answer is awaited with `Status`.
class SocialServerTest : public EngineTest {
protected:
    static constexpr int kNoAnswer = -1000;

    SocialServerTest() { Set("ApiUrl", server->ApiUrl()); }
    // The client's connections must close before the backend does.
    ~SocialServerTest() override { runtime.reset(); }

    // Logs in on that player's device, and gives their user id.
    std::string PlayAs(const std::string& player) {
        Set("DeviceId", player + "'s phone");
        options.dataFolder = folder.Path() / player;
        StartEngine();
        EXPECT_TRUE(LogIn());
        // Until start-up has nothing more to send.
        Play(7);
        return engine->GetUser()->id;
    }

    // Callbacks for any operation: the result goes into `kept`, and an error's code, if it has one,
    // or 1 becomes the status.
    template <class T>
    auto Into(T& kept) {
        return [this, &kept](const T& result) {
            kept = result;
            _status = 0;
        };
    }
    auto Done() {
        return [this] { _status = 0; };
    }
    auto Failed() {
        return [this](auto... code) {
            _status = 1;
            ((_status = static_cast<int>(code)), ...);
        };
    }
    // 0 once the last operation has succeeded.
    int Status() {
        PlayUntil([&] { return _status != kNoAnswer; }, 10);
        return std::exchange(_status, kNoAnswer);
    }

    TestServer server;

private:
    int _status = kNoAnswer;
};

}  // namespace snug
