/*
 * Draws a player's strip from `myPlayer` or from a PlayerInfo record. Texts go through Show, while
 * pictures take a path of their own: the engine is handed Portrait to cut the picture and a
 * receiver that puts the result on the avatar. RenamePlayer carries a new name to the player data
 * and the backend, then asks for the profile to be reloaded.
 */
#include "ui/account/user_profile_panel.h"

#include <fmt/core.h>

#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "model/util/utils.h"
#include "platform/core/registry.h"
#include "ui/common/optional_parts.h"
#include "ui/ui_manager.h"

namespace snug {

SNUG_COMPONENT(UserProfilePanel, Component,
               SNUG_FIELDS(levelText, exp, expProgress, avatar, playerName),
               SNUG_MESSAGES(OnUserInfoPanel, OnRemotePlayerPanel));

namespace {

constexpr int kPortraitPixels = 256;
// Another player's record may hold anything.
constexpr int kHighestLevelShown = 9998;

}  // namespace

void UserProfilePanel::Load() {
    ReLoad();
    LoadAvatar();
}

void UserProfilePanel::Load(std::optional<PlayerInfo> info) {
    playerInfo = std::move(info);
    // Without a record, the texts and portrait from before stay on show.
    if (playerInfo) {
        Show(playerInfo->fullname, playerInfo->level, playerInfo->exp);
        TarnEngine::instance->LoadImage(playerInfo->avatar, AvatarReceiver(), Portrait);
    }
}

void UserProfilePanel::ReLoad() {
    const PlayerData& player = GameManager::instance->myPlayer;
    Show(player.playerName, player.level, player.exp);
}

void UserProfilePanel::Show(const std::string& name, int level, int experience) {
    // Levels count from 0 and are printed plus one, so the clamp keeps the text within 1 to 9999.
    // If GetExp gave 100 for level 2 and 250 for level 3, an experience of 160 at level 2 would
    // read "60/150" at a printed level of 3, with 0.4 of the bar filled.
    level = std::clamp(level, 0, kHighestLevelShown);
    const int64_t base = GameManager::GetExp(level);
    const int64_t span = GameManager::GetExp(level + 1) - base;
    const int64_t gained = std::max<int64_t>(0, experience - base);
    SetText(playerName, name);
    SetText(levelText, std::to_string(level + 1));
    SetText(exp, fmt::format("{}/{}", gained, span));
    if (expProgress) {
        expProgress->fillAmount = float(gained) / float(span);
    }
}

void UserProfilePanel::LoadAvatar() {
    TarnEngine::instance->LoadAvatar(AvatarReceiver(), Portrait);
}

void UserProfilePanel::LoadAvatar(const Picture& picture) {
    ShowPortrait(Portrait(picture));
}

Picture UserProfilePanel::Portrait(const Picture& picture) {
    // An empty picture stays empty, and ShowPortrait then keeps the drawing already there.
    if (picture.IsEmpty()) {
        return {};
    }
    // Squaring comes first so that resizing to equal sides does not distort the picture.
    return Utils::CropCircle(Utils::CropSquare(picture).Resized(kPortraitPixels, kPortraitPixels));
}

void UserProfilePanel::ShowPortrait(const Picture& portrait) {
    if (avatar && !portrait.IsEmpty()) {
        avatar->drawing = Utils::CreateSprite(portrait);
    }
}

std::function<void(const Picture&)> UserProfilePanel::AvatarReceiver() {
    return [self = Ref(this)](const Picture& portrait) {
        if (self) {
            self->ShowPortrait(portrait);
        }
    };
}

void UserProfilePanel::OnUserInfoPanel() {
    UIManager::instance->OnUserInfoPanel();
}

void UserProfilePanel::OnRemotePlayerPanel() {
    UIManager::instance->OnRemotePlayerPanel(avatar->drawing);
}

void RenamePlayer(const std::string& name) {
    // Stored before the reload below, since ReLoad draws from `myPlayer`.
    GameManager::instance->myPlayer.playerName = name;
    // A copy, so that this assignment does not touch the engine's own record.
    User user = *TarnEngine::instance->GetUser();
    user.fullname = name;
    TarnEngine::instance->UpdateUserProfile(user);
    GameManager::instance->SavePlayer();
    UIManager::instance->ReloadProfile();
}

}  // namespace snug
