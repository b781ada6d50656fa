#pragma once

#include "model/records/user.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "ui/account/level_limits.h"
#include "ui/account/user_profile_panel.h"
#include "ui/common/panel.h"

namespace snug {

// The player's own profile: the name, the portrait, the link to a social account, and deletion.
class UserInfoPanel final : public PopupPanel {
public:
    // Shows the portrait, name, level and experience.
    Ref<UserProfilePanel> profile;
    Ref<LevelLimits> limits;
    Ref<InputField> input;
    Ref<Object> editButton;
    Ref<Button> loginFB;
    Ref<Button> loginGG;
    Ref<Button> loginApple;
    // Optional.
    Ref<Text> userId;
    // The account is linked to a social login, whose button then signs out.
    bool isLogin = false;

    void Load();
    void LoadAvatar() { profile->LoadAvatar(); }

    void ConnectFacebook();
    void ConnectGoogle();
    void ConnectApple();
    void OnEdit();
    void OnSubmit();
    void OnAvatarPanel();
    void OnDelete();
    void OnLogOut() { PlayTapSound(); }

private:
    void ShowSocialButtons();
    void ShowEditor(bool isEditing);
    void Connect(ClientLoginMethod method);
};

}  // namespace snug
