/*
 * Makes the framed view into the player's avatar: it is captured at the end of a frame, shown on
 * the profile panel if there is one, and uploaded. The overlay closes without waiting for the
 * upload, whose callback saves the player.
 */
#include "ui/photo/take_photo_ui.h"

#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "platform/core/registry.h"
#include "ui/account/user_profile_panel.h"
#include "ui/home/home_ui.h"
#include "ui/ui_manager.h"

namespace snug {

SNUG_COMPONENT(TakePhotoUI, PhotoFrame, SNUG_MESSAGES(Close));
SNUG_COMPONENT(PhotoUI, Component);

Routine TakePhotoUI::Shoot() {
    co_await EndOfFrame{};
    Picture photo = CaptureFrame();
    // With cropSize at 256, a photo 400 pixels wide is shrunk to 256, and one of 200 is left as it
    // is rather than blurred by enlarging.
    if (photo.Width() > cropSize) {
        photo = photo.Resized(cropSize, cropSize);
    }
    if (HomeUI::instance && HomeUI::instance->userProfilePanel) {
        HomeUI::instance->userProfilePanel->LoadAvatar(photo);
    }
    // Other players find the photo through the summary that is saved with the player.
    TarnEngine::instance->UploadAvatar(
        photo, [](const std::string&) { GameManager::instance->SavePlayer(); });
    Close();
}

void TakePhotoUI::Close() {
    UIManager::instance->OffTakePhotoPanel();
}

}  // namespace snug
