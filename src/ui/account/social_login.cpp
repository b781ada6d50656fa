/*
 * Wraps a sign-in in the waiting screen, which goes up before the engine is called and is taken
 * down by each of the three callbacks handed over. Only success runs the caller's function, and
 * only failure opens a notice.
 */
#include "ui/account/social_login.h"

#include "backend/tarn_engine.h"
#include "game/shell/tarn_manager.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

constexpr int kLoginFailedDialog = 215;

void StopWaiting() {
    TarnManager::instance->OffWaiting();
}

void ReportFailure() {
    StopWaiting();
    UIManager::instance->NoticeOverLoginPanel(kLoginFailedDialog);
}

}  // namespace

void StartSocialLogin(ClientLoginMethod method, std::function<void()> onSuccess) {
    TarnManager::instance->OnWaiting();
    // It is called unchecked, so `onSuccess` must not be empty.
    const auto succeed = [onSuccess = std::move(onSuccess)] {
        onSuccess();
        StopWaiting();
    };
    // Any method but Facebook takes the e-mail route, Google included.
    if (method == ClientLoginMethod::LOGIN_FACEBOOK) {
        TarnEngine::instance->LoginToFacebook(succeed, ReportFailure, StopWaiting);
    } else {
        TarnEngine::instance->LoginWithEmail(succeed, ReportFailure, StopWaiting);
    }
}

}  // namespace snug
