#pragma once

#include <memory>

#include "platform/services/analytics.h"
#include "platform/services/app_store.h"
#include "platform/services/cloud.h"
#include "platform/services/document_store.h"
#include "platform/services/realtime_database.h"
#include "platform/services/service_worker.h"
#include "platform/services/sign_in.h"

namespace snug {

// The outside services of one run. Each starts as its local stand-in, which a port to a phone, or a
// test, replaces before the engine starts. docs/backend.md lists the settings of the stand-ins.
struct OutsideServices {
    // The first call is on the main thread.
    static OutsideServices& Get();

    OutsideServices();

    std::unique_ptr<CloudApp> cloudApp;
    std::unique_ptr<CloudAuth> auth;
    std::unique_ptr<RemoteConfig> remoteConfig;
    std::unique_ptr<CloudStorage> storage;
    std::unique_ptr<RealtimeDatabase> realtimeDatabase;
    std::unique_ptr<DocumentStore> documentStore;
    std::unique_ptr<PushMessaging> messaging;
    std::unique_ptr<CloudAnalytics> cloudAnalytics;
    std::unique_ptr<FacebookService> facebook;
    std::unique_ptr<GoogleSignIn> google;
    std::unique_ptr<GameAnalytics> gameAnalytics;
    std::unique_ptr<AppStore> store = std::make_unique<SandboxStore>();
    // Last, so that its jobs end before the services that they use.
    ServiceWorker worker;
};

}  // namespace snug
