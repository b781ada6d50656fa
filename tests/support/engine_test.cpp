/*
 * Starts and restarts an engine for a test, waits for its hooks by playing frames, and reads back
 * its state. The secrets of each engine are collected as the test goes on, and at the end the log
 * is searched for all of them. The scripted variant puts a peer with prepared answers in the
 * backend's place and looks at the requests that it received.
 */
#include "support/engine_test.h"

#include "backend/cache/runtime_parameters.h"
#include "platform/io/settings_file.h"

namespace snug {

EngineTest::EngineTest() {
    options.settings = ReadSettings();
    Set("DeviceId", "device-1");
    Set("gameConfigText", "");
    Set("localApplicationDataFiles", Json::Array());
}

void EngineTest::TearDown() {
    NoteSecrets();
    const std::string log = LoggedText();
    for (const std::string& secret : _secrets) {
        // An empty secret is skipped, since an empty text is found in any log.
        EXPECT_TRUE(secret.empty() || log.find(secret) == std::string::npos) << "logged " << secret;
    }
}

void EngineTest::NoteSecrets() {
    if (!engine) {
        return;
    }
    for (const char* key :
         {"SESSION_LOGIN_TOKEN", "API_KEY", "LOCAL_DATA_ENCRYPT_KEY", "DEVICE_ID"}) {
        _secrets.insert(RuntimeParameters::GetInstance().GetStringValule(key));
    }
    _secrets.insert({options.settings["ApplicationSecretKey"].AsString(), engine->GetEncryptKey(),
                     engine->GetUser()->notification_token, "local-id-token"});
}

void EngineTest::ShipItem(const std::string& name, std::string_view value) {
    AddResource("Data/" + name + ".txt", value);
    // The list names the item without its ".txt". It exists because the constructor set it to an
    // empty array.
    options.settings.Find("localApplicationDataFiles")->Add("Data/" + name);
}

void EngineTest::StartEngine(const std::function<void()>& prepare) {
    // The engine about to be replaced holds values that the next one may not have, so they are
    // noted first.
    NoteSecrets();
    Restart();
    CallIfGiven(prepare);
    engine = &Object::Create("Engine").Add<RecordingEngine>();
    Frames();
}

bool EngineTest::Await(const std::string& hook, float seconds) {
    // Only calls from here on count. A hook that ran before `Await` was entered is not noticed,
    // and the wait would last the full time.
    const int before = engine->calls[hook];
    const bool wasCalled = PlayUntil([&] { return engine->calls[hook] > before; }, seconds);
    NoteSecrets();
    return wasCalled;
}

bool EngineTest::LogIn() {
    engine->DoLogin();
    return Await("LoginComplete");
}

int EngineTest::Coins() {
    // -1 stands for no purse at all, as distinct from one with 0 coins.
    return engine->GetUserData<Purse>().value_or(Purse(-1)).coins;
}

std::string EngineTest::Row(std::string_view name) {
    const UserData* row = engine->GetUser()->FindUserData(name);
    return row ? row->attr_value : "(none)";
}

ScriptedEngineTest::ScriptedEngineTest() {
    Set("ApiUrl", peer.Url("/api"));
    Set("ApplicationSecretKey", "s3cr3t-of-the-app");
    Set("EncryptKey", "record-key-1");
    Answer("", "{}");
    Answer("/Login", R"({"User":{"id":"42","status":5},"Token":"session-42"})");
}

void ScriptedEngineTest::Answer(const std::string& operation, const std::string& data, int status) {
    // Doubled braces are literal ones in fmt: status 5 with data {} becomes
    // {"status":5,"data":{}}.
    peer.On(operation, PeerAnswer{fmt::format(R"({{"status":{},"data":{}}})", status, data)});
}

void ScriptedEngineTest::StartLoggedIn() {
    StartEngine();
    ASSERT_TRUE(LogIn());
    // Until start-up has nothing more to send.
    Play(7);
}

std::vector<Json> ScriptedEngineTest::Sent(const std::string& operation) const {
    std::vector<Json> bodies;
    for (const PeerRequest& request : peer.Requests(operation)) {
        // A body that is not JSON still takes its place in the list, so the count matches the
        // requests.
        bodies.push_back(Json::Parse(request.body).value_or(Json()));
    }
    return bodies;
}

std::string ScriptedEngineTest::LastFields(const std::string& operation) {
    runtime->Settle();
    const std::vector<Json> bodies = Sent(operation);
    if (bodies.empty()) {
        return "(not sent)";
    }
    Json fields = bodies.back();
    // The fields that a bare request has are taken out, which leaves those that belong to the
    // operation.
    for (const Field& header : BaseRequest().Fields()) {
        fields.Erase(header.name);
    }
    return fields.Dump();
}

}  // namespace snug
