#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "backend/tarn_engine.h"
#include "model/base/attributes.h"
#include "model/records/message.h"
#include "platform/services/cloud.h"
#include "support/runtime_test.h"
#include "support/scripted_peer.h"

namespace snug {

// A game record for the engine to store.
struct Purse : BaseModel {
    Purse(int coinCount = 0) : coins(coinCount) {}

    int coins;
    SNUG_RECORD(Purse, BaseModel, coins)
    SNUG_MARK_FIELDS({"coins"})
};

// The engine without a game. It counts the calls of each hook, by name.
class RecordingEngine : public TarnEngine {
public:
    std::map<std::string, int> calls;
    std::vector<Message> inbox;
    std::vector<PushMessage> pushes;

private:
    void OnLoginCompleteCallback() override { ++calls["LoginComplete"]; }
    void OnSesstionTokenInvalid() override { ++calls["TokenInvalid"]; }
    void OnSesstionTimeOut() override { ++calls["TimeOut"]; }
    void OnLocalUserLoadComplete() override { ++calls["UserLoaded"]; }
    void OnProfileMergeCompleted() override { ++calls["Merged"]; }
    void OnApplicationDataFailed() override { ++calls["DataFailed"]; }
    void OnSocialLoginFailed() override { ++calls["SocialFailed"]; }
    void OnSocialSignOutComplete() override { ++calls["SignedOut"]; }
    void OnSocialSignOutFailed() override { ++calls["SignOutFailed"]; }
    void OnAccountDeleted() override { ++calls["Deleted"]; }
    void OnAccountDeletionFailed() override { ++calls["DeletionFailed"]; }
    void OnAccountDeletedElsewhere() override { ++calls["DeletedElsewhere"]; }
    void OnAccountDeletionUnsettled() override { ++calls["DeletionUnsettled"]; }
    void OnHasNewUserMessagesCallback(const std::vector<Message>& all) override { inbox = all; }
    void OnNewFirebaseMessageCallback(const PushMessage& one) override { pushes.push_back(one); }
};

// A run with an engine on the shipped settings, less the shipped application data. The test fails
// if a token or key of any of its runs was logged.
class EngineTest : public RuntimeTest {
protected:
    // Long enough for a tick, and for what it starts.
    static constexpr float kTick = 1.2f;

    EngineTest();
    void TearDown() override;

    void Set(std::string_view setting, Json value) {
        options.settings.Set(setting, std::move(value));
    }
    // Gives the next start an application-data item of its own.
    void ShipItem(const std::string& name, std::string_view value);
    // Ends the run and starts an engine in a new one; `prepare` comes before the engine.
    void StartEngine(const std::function<void()>& prepare = {});
    // These wait for the hook's next call.
    bool Await(const std::string& hook, float seconds = 10);
    bool LogIn();

    // -1 when no purse is stored.
    int Coins();
    std::string Row(std::string_view name);

    Ref<RecordingEngine> engine;

private:
    void NoteSecrets();

    std::set<std::string> _secrets;
};

// The same against a scripted peer, which takes every operation and logs in a new user "42".
class ScriptedEngineTest : public EngineTest {
protected:
    ScriptedEngineTest();
    // The client's connections must close before the peer does.
    ~ScriptedEngineTest() override { runtime.reset(); }

    void Answer(const std::string& operation, const std::string& data, int status = 0);
    void StartLoggedIn();
    std::vector<Json> Sent(const std::string& operation) const;
    // The last request of an operation, as text, less the header.
    std::string LastFields(const std::string& operation);

    ScriptedPeer peer;
};

}  // namespace snug
