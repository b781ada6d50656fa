/*
 * Shows the profile from guestInfo and offers reactions: Load makes the buttons available, and
 * OnEmotion turns them all off until the next Load.
 */
#include "ui/social/friend_panel.h"

#include "game/manager/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/registry.h"
#include "ui/ui_manager.h"

namespace snug {

SNUG_COMPONENT(FriendPanel, Component, SNUG_FIELDS(friendProfilePanel, emotions),
               SNUG_MESSAGES(OnEmotion, OnHome));

void FriendPanel::Load() {
    friendProfilePanel->Load(GameManager::instance->guestInfo);
    for (const Ref<Button>& emotion : emotions) {
        SetAvailable(*emotion, true);
    }
}

void FriendPanel::OnEmotion(int id) {
    PlayTapSound();
    // An id without a button throws here, before any button has been changed.
    const Ref<Button> chosen = emotions.at(id);
    for (const Ref<Button>& emotion : emotions) {
        SetAvailable(*emotion, false);
    }
    UIManager::SetMaterialNull(chosen->Owner());
    chosen->Get<Animator>()->Play("Active");
}

void FriendPanel::OnHome() {
    PlayTapSound();
    UIManager::instance->OnMyHouse();
}

}  // namespace snug
