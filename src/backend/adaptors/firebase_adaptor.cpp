/*
 * Brings up the Firebase services in steps and then serves analytics, remote configuration and
 * uploads from them. InitializeFirebaseStacks checks the dependencies, marks the stack ready and
 * signs in anonymously; the sign-in then enables analytics, storage and the database as the
 * settings ask. The callers on the game's side and the continuations on the worker share their
 * state through the atomics of CloudStack. Most entry points ask IsStackInitialized first, which
 * also starts the set-up again if an earlier attempt failed. Uploads are routines that poll a
 * future frame by frame, so the game keeps running meanwhile.
 */
#include "backend/adaptors/firebase_adaptor.h"

#include <algorithm>
#include <atomic>
#include <future>

#include "backend/api/api_utils.h"
#include "backend/cache/runtime_parameters.h"
#include "backend/engine/engine_settings.h"
#include "backend/engine/tarn_engine_settings.h"
#include "backend/engine/tarn_task_queue_helper.h"
#include "backend/tarn_engine.h"
#include "model/records/application_data.h"
#include "platform/core/text.h"
#include "platform/gfx/picture.h"
#include "platform/services/outside_services.h"
#include "social/chat/chat_facade.h"

namespace snug {
namespace {

// The counter is raised before it is compared, so three refused fetches change nothing and the
// fourth turns the Firebase application data off.
constexpr int kToleratedRefusedFetches = 3;
constexpr const char* kUserIdKey = TarnEngineSettings::GAME_ENGINE_FB_USER_ID;

// The events whose parameter must have a name and a value.
constexpr std::array kEventsWithPlaceholders = {TarnEventType::VideoAdRewarded,
                                                TarnEventType::InterstitialAdShow,
                                                TarnEventType::ConfirmPaymentItem,
                                                TarnEventType::LevelUp,
                                                TarnEventType::WinMatch,
                                                TarnEventType::LoseMatch,
                                                TarnEventType::WinArena};

struct CloudStack {
    // The services that a continuation uses must be made here, on the main thread.
    CloudStack() : services(OutsideServices::Get()) {
        RuntimeParameters::GetInstance();
        TarnTaskQueueHelper::GetInstance();
    }

    OutsideServices& services;
    std::atomic<bool> isStackInitialized = false;
    std::atomic<bool> isStackInitializing = false;
    // Set once by Dispose and not cleared again, which keeps InitializeFirebaseStacks from
    // starting anything afterwards.
    std::atomic<bool> isDisposed = false;
    // These two follow the anonymous sign-in.
    std::atomic<CloudStorage*> storage = nullptr;
    std::atomic<RealtimeDatabase*> database = nullptr;
    std::atomic<int> getApplicationDataFailed = 0;
};

CloudStack& Stack() {
    return Runtime::Service<CloudStack>();
}

// A continuation cannot follow a Ref. The engine outlives it, since it disposes of the stack first.
void FailStartUp(TarnEngine& engine, const std::exception& failure) {
    ApiUtils::LogError("Firebase Initialization Failed: {}", failure.what());
    // Makes the engine stop counting on application data from Firebase. Clearing
    // isStackInitializing below lets a later IsStackInitialized call try the set-up again.
    engine.useFirebaseApplicationData = false;
    Stack().isStackInitializing = false;
}

// Runs as the callback of LoginAnonymous, after the user id has been stored, because the analytics
// set-up reads that id back from RuntimeParameters.
void SetUpProducts(const CloudUser& /*user*/) {
    FirebaseAdaptor::IntializeFireabseAnalytics();
    if (EngineSettings::Get().useFirebaseStorage) {
        FirebaseAdaptor::InitializeStorage();
    }
    if (EngineSettings::Get().useFirebaseRealtimeDatabase) {
        FirebaseAdaptor::InitializeDatabase();
    }
}

void OnDependenciesChecked(TarnEngine& engine, const ServiceResult<DependencyStatus>& check) {
    if (!check.IsSuccess()) {
        // Caught by the continuation in InitializeFirebaseStacks, which passes it to FailStartUp.
        throw std::runtime_error(check.error);
    }
    if (check.value == DependencyStatus::Available) {
        engine.SetupFirebaseMessaging();
        // Set before the load is queued, since GetApplicationDataFromServer refuses to fetch while
        // this is false.
        Stack().isStackInitialized = true;
        FirebaseAdaptor::LoginAnonymous(SetUpProducts);
        TarnEngine::EnqueueCallbackTask(
            [&engine] { engine.LoadApplicationDataFromServerDuringStart(); });
    } else {
        // Nothing is thrown here: isStackInitialized stays false and useFirebaseApplicationData
        // keeps its value, so a later call can start the check again.
        ApiUtils::LogError("Firebase: Could not resolve all Firebase dependencies: {}",
                           EnumName(check.value));
    }
    // Cleared after isStackInitialized is set. In the other order, another thread could find both
    // flags false and start a second set-up.
    Stack().isStackInitializing = false;
}

std::string_view OrNoDetail(std::string_view detail) {
    return detail.empty() ? "No detail" : detail;
}

void LogEvent(std::string_view name, std::string_view parameter, CloudAnalytics::Value value) {
    // An event that comes before the stack is ready is dropped, but the question itself starts the
    // set-up if none is under way.
    if (FirebaseAdaptor::IsStackInitialized()) {
        Stack().services.cloudAnalytics->LogEvent(name, parameter, value);
    }
}

// Lets a routine wait for what a worker thread delivers.
template <class T>
class Awaited {
public:
    Continuation<T> Sink() const {
        // The sink shares ownership of the promise, so a late result still has somewhere to go
        // when the waiting routine is gone. A promise takes one value, so a sink must be called no
        // more than once.
        return [promise = _promise](const ServiceResult<T>& result) { promise->set_value(result); };
    }

    Routine Wait() {
        // Gives up at least one frame even if the result is already there. The zero timeout only
        // polls, so the thread that runs the routine is not blocked.
        do {
            co_await NextFrame{};
        } while (_future.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
        // Taking the result leaves the future without a state, so Wait can run only once for each
        // Awaited.
        result = _future.get();
    }

    ServiceResult<T> result;

private:
    using Promise = std::promise<ServiceResult<T>>;

    std::shared_ptr<Promise> _promise = std::make_shared<Promise>();
    // Must stay below _promise: members are initialised in the order of their declaration, and
    // this one needs the promise.
    std::future<ServiceResult<T>> _future = _promise->get_future();
};

// Leaves `url` empty on a failure.
Routine Upload(std::string file, std::string bytes, std::string& url) {
    // Null until the anonymous sign-in has succeeded and InitializeStorage has run, and it stays
    // null when the settings leave storage out.
    CloudStorage* storage = Stack().storage;
    if (!storage) {
        Log::Info("Cloud storage is not ready");
        co_return;
    }
    const std::string path = EngineSettings::Get().ApplicationKey + "/" + file;
    Awaited<std::monostate> put;
    storage->PutBytes(path, std::move(bytes), put.Sink());
    // The address is asked for only after the bytes are stored. `url` is written last, so an early
    // return at any step leaves it empty.
    co_await put.Wait();
    if (!put.result.IsSuccess()) {
        Log::Info("{}", put.result.error);
        co_return;
    }
    Awaited<std::string> address;
    storage->GetDownloadUrl(path, address.Sink());
    co_await address.Wait();
    if (!address.result.IsSuccess()) {
        Log::Info("{}", address.result.error);
        co_return;
    }
    url = address.result.value;
    Log::Info("Finished uploading...");
    Log::Info("download url = {}", url);
}

}  // namespace

void FirebaseAdaptor::InitializeFirebaseStacks() {
    CloudStack& stack = Stack();
    // isStackInitializing is read before isStackInitialized, the reverse of the order in which
    // OnDependenciesChecked writes them. If the first reads false because a set-up has just
    // succeeded, the second already reads true, and no second set-up begins.
    if (stack.isDisposed || stack.isStackInitializing || stack.isStackInitialized) {
        return;
    }
    TarnEngine& engine = *TarnEngine::instance;
    stack.isStackInitializing = true;
    ApiUtils::Log("Firebase: start initialization");
    const auto onChecked = [&engine](const ServiceResult<DependencyStatus>& check) {
        // The exception is handled inside the continuation, so it does not escape into the service
        // that calls it.
        try {
            OnDependenciesChecked(engine, check);
        } catch (const std::exception& failure) {
            FailStartUp(engine, failure);
        }
    };
    // Covers a check that throws before its continuation is called. Without this,
    // isStackInitializing would stay true and block later attempts.
    try {
        stack.services.cloudApp->CheckAndFixDependencies(onChecked);
    } catch (const std::exception& failure) {
        FailStartUp(engine, failure);
    }
}

bool FirebaseAdaptor::IsStackInitialized() {
    // Read first, so that the answer does not depend on how fast the worker is.
    if (Stack().isStackInitialized) {
        return true;
    }
    InitializeFirebaseStacks();
    return false;
}

void FirebaseAdaptor::LoginAnonymous(ApiResult<CloudUser> onCompleteCallback) {
    ApiUtils::Log("Firebase: Login anonymous ...");
    // Shared by the existing user and the fresh sign-in. The id is stored before the callback
    // runs, because SetUpProducts depends on it.
    const auto accept = [onCompleteCallback](const CloudUser& user) {
        RuntimeParameters::GetInstance().SetParam(kUserIdKey, user.userId);
        CallIfGiven(onCompleteCallback, user);
    };
    CloudAuth& auth = *Stack().services.auth;
    if (const std::optional<CloudUser> user = auth.CurrentUser()) {
        accept(*user);
        return;
    }
    auth.SignInAnonymously([accept](const ServiceResult<CloudUser>& signIn) {
        if (signIn.status == ServiceStatus::Cancelled) {
            ApiUtils::LogError("Firebase: LoginAnonymous was canceled.");
        } else if (signIn.status == ServiceStatus::Faulted) {
            ApiUtils::LogError("Firebase: LoginAnonymous encountered an error: {}", signIn.error);
        } else {
            ApiUtils::Log("Firebase: LoginAnonymous - User signed in successfully: {} : {}",
                          signIn.value.displayName, signIn.value.userId);
            accept(signIn.value);
        }
    });
}

void FirebaseAdaptor::IntializeFireabseAnalytics() {
    if (!EngineSettings::Get().useFirebaseAnalytic) {
        return;
    }
    try {
        ApiUtils::Log("Firebase: initialized analytic ");
        CloudAnalytics& analytics = *Stack().services.cloudAnalytics;
        analytics.SetCollectionEnabled(true);
        analytics.SetUserProperty(CloudAnalytics::kSignUpMethodProperty, "Anonymous");
        const std::string userId = RuntimeParameters::GetInstance().GetStringValule(kUserIdKey);
        // Without a stored id, analytics still runs but is given no user.
        if (!userId.empty()) {
            analytics.SetUserId(userId);
        }
    } catch (const std::exception&) {
        // The failure ends here, so SetUpProducts goes on to storage and the database.
        ApiUtils::Log("Firebase: Analytics initialized failed");
    }
}

void FirebaseAdaptor::InitializeStorage() {
    // The atomic holds a plain pointer; OutsideServices keeps the ownership.
    Stack().storage = Stack().services.storage.get();
    if (!Stack().storage) {
        ApiUtils::Log("Firebase: Storaged initialized failed");
    }
}

void FirebaseAdaptor::InitializeDatabase() {
    Stack().database = Stack().services.realtimeDatabase.get();
}

RealtimeDatabase* FirebaseAdaptor::database() {
    return Stack().database;
}

void FirebaseAdaptor::Dispose() {
    // ServiceIfAny avoids creating the stack merely to dispose of it. The exchange lets just one
    // caller through, so a second Dispose does nothing.
    CloudStack* stack = Runtime::ServiceIfAny<CloudStack>();
    if (stack && !stack->isDisposed.exchange(true)) {
        // The chat listener goes before the cloud app that it depends on.
        if (ChatFacade* chat = Runtime::ServiceIfAny<ChatFacade>()) {
            chat->RemoveMessageListener();
        }
        stack->services.cloudApp->Dispose();
    }
}

void FirebaseAdaptor::GetApplicationDataFromServer(
    ApiResult<std::vector<ApplicationData>> onCompleteCallback, bool /*isQueueTask*/,
    ApiAction onErrorCallback) {
    std::atomic<bool>& isInUse = TarnEngine::instance->useFirebaseApplicationData;
    if (!IsStackInitialized()) {
        if (++Stack().getApplicationDataFailed > kToleratedRefusedFetches) {
            isInUse = false;
        }
        ApiUtils::Log("Stack not initialized yet, so skip this load");
        CallIfGiven(onErrorCallback);
        return;
    }
    ApiUtils::Log("Firebase: Fetching data...");
    Stack().services.remoteConfig->Fetch([=, &isInUse](const ServiceResult<>& fetch) {
        // A cancelled fetch does not count as failed here. After a faulted one, Activate and the
        // reading of values still run, so the completion is queued first and the error callback
        // second.
        bool hasFailed = fetch.status == ServiceStatus::Faulted;
        try {
            Stack().services.remoteConfig->Activate();
            ApiUtils::Log("Firebase: Fetching data complete");
            // The values are read now, on the thread of the continuation, and the queued task owns
            // its copy of the list.
            TarnEngine::EnqueueCallbackTask(
                [onCompleteCallback, items = GetApplicationDataToList()] {
                    CallIfGiven(onCompleteCallback, items);
                });
        } catch (const std::exception& failure) {
            ApiUtils::Log("{}", failure.what());
            // An exception while activating or reading comes before the completion is queued, so
            // then only the error callback follows.
            hasFailed = true;
        }
        if (hasFailed) {
            isInUse = false;
            TarnEngine::EnqueueCallbackTask(onErrorCallback);
        }
    });
}

std::vector<ApplicationData> FirebaseAdaptor::GetApplicationDataToList() {
    RemoteConfig& config = *Stack().services.remoteConfig;
    const std::string keys =
        config.GetValue(TarnEngineSettings::GAME_ENGINE_FB_LIST_OF_REMOTE_CONFIG_KEYS);
    ApiUtils::Log("Firebase: Remote key: {}", keys);
    std::vector<ApplicationData> items;
    if (keys.empty()) {
        return items;
    }
    // The list of keys is itself a remote value. With "a,b", where a holds "1" and b is empty, the
    // result has one item, a with "1".
    for (const std::string_view key : Split(keys, ',')) {
        std::string value = config.GetValue(key);
        ApiUtils::Log("Firebase: Key: {} value: {}", key, value);
        if (!value.empty()) {
            items.emplace_back(std::string(key), std::move(value), "");
        }
    }
    return items;
}

void FirebaseAdaptor::UpdateUserProperty(const UserData& row) {
    if (IsStackInitialized()) {
        Stack().services.cloudAnalytics->SetUserProperty(row.attr_name, row.attr_value);
    }
}

void FirebaseAdaptor::OnEvent(TarnEventType type, const std::string& detail,
                              const std::string& value) {
    // The listed types go through the overload with names, which fills in placeholders; the others
    // send detail and value as they are, even when empty.
    if (std::ranges::count(kEventsWithPlaceholders, type) > 0) {
        OnEvent(EnumName(type), detail, value);
    } else {
        LogEvent(EnumName(type), detail, value);
    }
}

void FirebaseAdaptor::OnEvent(const std::string& name, const std::string& detail,
                              const std::string& value) {
    // LevelUp with an empty detail and value is thus logged with parameter "No detail" and value
    // "Empty".
    LogEvent(name, OrNoDetail(detail), value.empty() ? "Empty" : value);
}

void FirebaseAdaptor::OnEvent(TarnEventType type, const std::string& detail, int value) {
    // A number needs no placeholder, so 0 is reported as 0.
    LogEvent(EnumName(type), OrNoDetail(detail), value);
}

Routine FirebaseAdaptor::UploadFile(std::string file, ApiResult<std::string> onComplete) {
    // Lives in this routine's frame while Upload writes to it by reference, so the upload must be
    // awaited before the frame ends. An unreadable file skips the upload and reports "".
    std::string url;
    if (std::optional<std::string> bytes = ApiUtils::ReadDataFile(file)) {
        Routine upload = Upload(file, std::move(*bytes), url);
        co_await upload;
    }
    CallIfGiven(onComplete, url);
}

Routine FirebaseAdaptor::UploadImage(Picture image, std::string file,
                                     ApiResult<std::string> onComplete) {
    std::string url;
    Routine upload = Upload(file, image.ToPng(), url);
    co_await upload;
    if (url.empty()) {
        CallIfGiven(onComplete, url);
    } else {
        // On success the callback is handed on to the avatar update instead of being called here.
        TarnEngine::instance->UpdateUserAvatar(image, url, onComplete);
    }
}

}  // namespace snug
