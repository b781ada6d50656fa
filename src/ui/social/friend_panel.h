#pragma once

#include <vector>

#include "platform/widgets/button.h"
#include "ui/account/user_profile_panel.h"

namespace snug {

// What the home screen shows in a friend's house: whose it is, a reaction to leave, and the way
// home.
class FriendPanel final : public Component {
public:
    Ref<UserProfilePanel> friendProfilePanel;
    // Each has an Animator.
    std::vector<Ref<Button>> emotions;

    void Load();
    // One reaction a visit; it is only shown, not sent.
    void OnEmotion(int id);
    void OnHome();
};

}  // namespace snug
