/*
 * Logs the test scene in without a player: one routine waits for the backend client, then starts
 * its login.
 */
#include "admin/harness/test_manager.h"

#include "backend/tarn_engine.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/widgets/input_field.h"

namespace snug {

SNUG_COMPONENT(TestManager, Component, SNUG_FIELDS(testText), SNUG_MESSAGES(SearchClanClick));

void TestManager::OnCreated() {
    if (BecomeInstance(instance, *this)) {
        Owner().KeepAcrossScenes();
    }
}

void TestManager::OnStarted() {
    Start(LogInWhenReady());
}

Routine TestManager::LogInWhenReady() {
    // The instance itself may still be null at the start, so both conditions are tested anew each
    // frame.
    while (!TarnEngine::instance || !TarnEngine::instance->IsApplicationDataLoaded()) {
        co_await NextFrame{};
    }
    TarnEngine::instance->DoLogin();
}

}  // namespace snug
