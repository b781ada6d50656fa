/*
 * Runs the player's own profile panel. Load reads the account's login method into `isLogin`, and
 * Connect later goes by that flag to decide whether a press signs out or starts a sign-in. The
 * name is edited by swapping its label for an input field, and a changed name goes through
 * RenamePlayer before the label is redrawn.
 */
#include "ui/account/user_info_panel.h"

#include <fmt/core.h>

#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "platform/core/registry.h"
#include "platform/core/text.h"
#include "ui/account/social_login.h"
#include "ui/shell/publish_manager.h"
#include "ui/ui_manager.h"

namespace snug {

SNUG_COMPONENT(UserInfoPanel, PopupPanel,
               SNUG_FIELDS(profile, limits, input, editButton, loginFB, loginGG, loginApple,
                           userId),
               SNUG_MESSAGES(ConnectFacebook, ConnectGoogle, ConnectApple, OnEdit, OnSubmit,
                             OnAvatarPanel, OnDelete, OnLogOut));

namespace {

constexpr int kLinkFacebookDialog = 210;
constexpr int kLinkGoogleDialog = 211;
constexpr int kSignOutDialog = 214;
constexpr int kNoNameText = 601;
constexpr int kUserIdText = 602;
constexpr std::string_view kButtonSound = "Button";

}  // namespace

void UserInfoPanel::Load() {
    ShowSocialButtons();
    ShowEditor(false);
    PlayTapSound(kButtonSound);
    profile->Load();
    limits->Load();
    const PlayerData& player = GameManager::instance->myPlayer;
    // The profile has just written the empty name to its label, so the placeholder has to be set
    // after that.
    if (player.playerName.empty()) {
        profile->playerName->text = GameManager::Dialog(kNoNameText);
    }
    if (userId) {
        userId->text = fmt::format("{} {}", GameManager::Dialog(kUserIdText), player.userId);
    }
}

void UserInfoPanel::ShowSocialButtons() {
    using enum ClientLoginMethod;
    const ClientLoginMethod method = TarnEngine::instance->GetUser()->AuthenticationMethod();
    const bool isOffered = !PublishManager::IsChinaEdition();
    // In the China edition this stays false and the three buttons are hidden, whatever the login
    // method.
    isLogin =
        isOffered && (method == LOGIN_FACEBOOK || method == LOGIN_GOOGLE || method == LOGIN_APPLE);
    // A linked account keeps only the button of the method in use, which then signs out. Otherwise
    // a button is offered if it has a link text; Apple passes none, so it appears only for an
    // account signed in with Apple.
    const auto show = [&](Button& button, ClientLoginMethod own, std::optional<int> linkDialog) {
        button.Owner().SetActive(isLogin ? method == own : isOffered && linkDialog);
        SetLabel(button,
                 GameManager::Dialog(isLogin || !linkDialog ? kSignOutDialog : *linkDialog));
    };
    show(*loginFB, LOGIN_FACEBOOK, kLinkFacebookDialog);
    show(*loginGG, LOGIN_GOOGLE, kLinkGoogleDialog);
    show(*loginApple, LOGIN_APPLE, std::nullopt);
}

void UserInfoPanel::ConnectFacebook() {
    PlayTapSound();
    Connect(ClientLoginMethod::LOGIN_FACEBOOK);
}

void UserInfoPanel::ConnectGoogle() {
    Connect(ClientLoginMethod::LOGIN_GOOGLE);
}

void UserInfoPanel::ConnectApple() {
    Connect(ClientLoginMethod::LOGIN_APPLE);
}

void UserInfoPanel::Connect(ClientLoginMethod method) {
    PlayTapSound(kButtonSound);
    if (isLogin) {
        TarnManager::instance->OnWaiting();
        TarnEngine::instance->SignOutSocialLogin();
        Close();
    } else if (method != ClientLoginMethod::LOGIN_APPLE) {
        // The sign-in ends later, when the panel may be gone, so the callback tests its handle
        // before closing.
        StartSocialLogin(method, [self = Ref(this)] {
            if (self) {
                self->Close();
            }
        });
    }
}

void UserInfoPanel::ShowEditor(bool isEditing) {
    input->Owner().SetActive(isEditing);
    editButton->SetActive(!isEditing);
    profile->playerName->Owner().SetActive(!isEditing);
}

void UserInfoPanel::OnEdit() {
    PlayTapSound(kButtonSound);
    ShowEditor(true);
    // Taken from the stored name, as the label may be showing the placeholder.
    input->text = GameManager::instance->myPlayer.playerName;
    input->Focus();
}

void UserInfoPanel::OnSubmit() {
    // A blank text, such as three spaces, or one equal to the label only closes the editor.
    // Trimming serves this test alone; the name is passed on as typed.
    if (!Trim(input->text).empty() && input->text != profile->playerName->text) {
        PlayTapSound(kButtonSound);
        // ReLoad draws the name from `myPlayer`, where RenamePlayer puts it, so the order matters.
        RenamePlayer(input->text);
        profile->ReLoad();
    }
    ShowEditor(false);
}

void UserInfoPanel::OnAvatarPanel() {
    PlayTapSound(kButtonSound);
    UIManager::instance->OnTakePhotoPanel();
    Close();
}

void UserInfoPanel::OnDelete() {
    UIManager::instance->OnDeletingAccountConfirmPopup();
}

}  // namespace snug
