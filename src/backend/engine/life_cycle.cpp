#include "backend/adaptors/firebase_adaptor.h"
#include "backend/api/api_handler.h"
#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/cache/message_helper.h"
#include "backend/engine/engine_settings.h"
#include "backend/engine/sign_out_mark.h"
#include "backend/engine/tarn_engine_settings.h"
#include "backend/engine/tarn_task_queue_helper.h"
#include "backend/events/tarn_event_helper.h"
#include "backend/tarn_engine.h"
#include "model/base/engine_link.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/save_store.h"
#include "social/score_outbox.h"

namespace snug {
namespace {

constexpr float kTickSeconds = 1;
constexpr double kSlowestTimeServerMilliseconds = 50'000;
constexpr const char* kTimeCheckPath = "/default/check_time";

// Whether a push is due at this tick. The count starts over every `minTicks`, pending or not.
bool CountTowardsPush(int& ticks, int minTicks) {
    const bool isDue = ++ticks >= minTicks;
    if (isDue) {
        ticks = 0;
    }
    return isDue;
}

void LinkRecordsTo(const Ref<TarnEngine>& engine) {
    EngineLink& link = EngineLink::Get();
    link.applicationKey = [key = engine->settings.ApplicationKey] { return key; };
    link.currentUserId = [engine] { return engine ? engine->GetUser()->id : User().id; };
    link.serverTime = [engine] { return engine ? engine->GetServerTimeStampUTC() : Clock::Now(); };
}

}  // namespace

SNUG_COMPONENT(TarnEngine, Component);

TarnEngine::TarnEngine()
    : settings(EngineSettings::Get()),
      useFirebaseApplicationData(settings.useFirebaseApplicationData),
      _minTimeServerDuration(kSlowestTimeServerMilliseconds) {
    for (const std::string& host : settings.TimeServers) {
        _timeServerAddresses.push_back(settings.ResolveUrl(host + kTimeCheckPath));
    }
}

void TarnEngine::OnCreated() {
    ApiUtils::Log("Tarn Engine - Awake Instance id: {}", instanceId.load());
    ApiUtils::Log("Tarn Engine - Awake Instance id: {}", ++instanceId);
    if (!BecomeInstance(instance, *this)) {
        return;
    }
    Owner().KeepAcrossScenes();
    LinkRecordsTo(this);
    // After every component has heard of the pause or the quit, and stored what it wanted to.
    Runtime::Subscribe(Phase::Suspend, [engine = Ref(this)] {
        if (engine) {
            engine->SaveUserNow();
        }
    });
}

void TarnEngine::OnStarted() {
    _startTime = Clock::Now();
    LogTime("Start loading after: ");
    InitApiCache();
    ApiHandler::Initialize();
    Load();
    GetApplicationData();
    LoadEngineCache();
    InitDefaultUser();
    // Queued before the cloud's thread can add anything, so that the order never varies.
    EnqueueCallbackTask([this] { GoogleSignInInitialize(); });
    EnqueueCallbackTask([this] { TestTimerConnection(); });
    LogTime("Firebase Init: ");
    FirebaseAdaptor::InitializeFirebaseStacks();
}

void TarnEngine::LoadEngineCache() {
    sign_out_mark::Restore();
    MessageHelper::LoadUserMessages();
    TarnEventHelper::GetInstance().LoadTarnEventData();
    TarnEventHelper::GetInstance().LoadProductConfiguration();
    AddApplicationDataReload([] { TarnEventHelper::GetInstance().LoadProductConfiguration(); });
}

void TarnEngine::OnFrame() {
    // Real time, so that saving and replies go on while the game stands still.
    if (_callbackQueueDeltaTime <= kTickSeconds) {
        _callbackQueueDeltaTime += Time::RealDelta();
        return;
    }
    _callbackQueueDeltaTime = 0;
    Tick();
}

void TarnEngine::Tick() {
    if (!_isCallbackQueueProcessing) {
        Start(ProcessCallbackQueue());
    }
    if (_hasDataUpdateNotSaved) {
        SaveUserDataToCache(*GetUser(), false);
    }
    const int minTicks =
        GetApplicationDataItemInt(TarnEngineSettings::GAME_ENGINE_MIN_USER_DATA_UPDATE_DURATION);
    const bool mayPush = _isLogin && !_isDeletingAccount;
    if (CountTowardsPush(_updateUserDataRoundSkip, minTicks) && mayPush) {
        if (_hasDataUpdateNotSent) {
            SaveUserDataToServer(GetUser());
        }
        SendRetirement();
    }
    if (CountTowardsPush(_updatedProfileRoundSkip, minTicks) && _hasProfileUpdateNotSent &&
        mayPush) {
        UpdateUserProfileToServer(GetUser(), false);
    }
    if (mayPush) {
        ScoreOutbox::Get().Tick(GetUser()->id, minTicks);
    }
}

void TarnEngine::OnFocus(bool hasFocus) {
    if (!hasFocus) {
        isAppActive = false;
    }
}

void TarnEngine::SaveUserNow() {
    if (_hasDataUpdateNotSaved) {
        SaveUserDataToCache(*GetUser(), false);
        SaveStore::Get().Flush();
    }
}

void TarnEngine::OnQuit() {
    FirebaseAdaptor::Dispose();
}

void TarnEngine::OnRemoved() {
    // A copy that removes itself leaves the first engine in place.
    if (!instance) {
        FirebaseAdaptor::Dispose();
        instanceId = 0;
    }
}

double TarnEngine::SecondsSinceStart() const {
    return Clock::Now().SecondsSince(_startTime);
}

void TarnEngine::LogTime(std::string_view text) const {
    ApiUtils::Log("[Time Checking]: {}{}", text, SecondsSinceStart());
}

void TarnEngine::TimeoutHandler(std::string_view apiName) {
    ApiUtils::Log("Api call is timeout: {}", apiName);
    if (apiName == ApiSettings::API_LOGIN) {
        ApiUtils::Log("Login callback due to timeout: isLogin: {}", ApiUtils::BoolText(_isLogin));
        OnLoginCompleteCallbackPreProcess(false);
    }
    OnSesstionTimeOut();
}

ApiAction TarnEngine::TimeoutOf(std::string_view apiName) {
    return [this, name = std::string(apiName)] { TimeoutHandler(name); };
}

void TarnEngine::ApiErrorHandler() {
    ApiUtils::Log("Api error handler");
}

void TarnEngine::Reset(std::string loginId, ClientLoginMethod method) {
    if (!settings.TestMode) {
        return;
    }
    if (method == ClientLoginMethod::LOGIN_FACEBOOK) {
        settings.TestFacebookID = std::move(loginId);
    } else if (method == ClientLoginMethod::LOGIN_GOOGLE) {
        settings.TestEmail = std::move(loginId);
    } else if (method == ClientLoginMethod::LOGIN_APPLE) {
        settings.TestAppleToken = std::move(loginId);
    }
    settings.loginMethod = method;
    ApiHandler::Initialize();
    InitDefaultUser();
}

void TarnEngine::EnqueueCallbackTask(ApiAction action) {
    EnqueueCallbackTask(TarnTaskQueueItem{std::move(action)});
}

void TarnEngine::EnqueueCallbackTask(TarnTaskQueueItem item) {
    TarnTaskQueueHelper::GetInstance().Enqueue(std::move(item));
}

Routine TarnEngine::ProcessCallbackQueue() {
    _isCallbackQueueProcessing = true;
    TarnTaskQueueHelper& queue = TarnTaskQueueHelper::GetInstance();
    co_await EndOfFrame{};
    while (_isPollingAllowed && queue.GetQueueSize() > 0) {
        // A routine of its own, so that a callback that throws does not end the drain.
        Start(queue.ProcessNextQueueTask());
        co_await EndOfFrame{};
    }
    _isCallbackQueueProcessing = false;
}

}  // namespace snug
