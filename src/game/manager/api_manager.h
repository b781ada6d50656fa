#pragma once

#include <deque>
#include <optional>

#include "backend/tarn_engine.h"
#include "model/records/message.h"

namespace snug {

// What the game's engine and the development one have in common.
class ApiManagerBase : public TarnEngine {
public:
    void OnClick(const std::string& url);
    // Opens the game's page in the app store.
    void OnUpdate();
    // Logs a user of the backend's choosing.
    void ExampleOfGetRandomFriend();

protected:
    // Logs each message, and gives those that are new.
    static std::vector<Message> NewAmong(const std::vector<Message>& messages);
};

// The backend client as the game uses it: it loads the player with the saved user, starts the
// login, reloads the house when the server's copy is newer, and tells the player of what arrives in
// the inbox and of trouble with their saves.
class ApiManager final : public ApiManagerBase {
public:
    void OnStarted() override;

protected:
    void OnLocalUserLoadComplete() override;
    void OnLoginCompleteCallback() override;
    // None of that request's callbacks runs, so nothing else would take the waiting screen away.
    void OnSesstionTokenInvalid() override { OffWaiting(); }
    void OnSocialLoginFailed() override { OffWaiting(); }
    void OnSocialSignOutComplete() override;
    void OnSocialSignOutFailed() override;
    void OnAccountDeleted() override;
    void OnAccountDeletionFailed() override;
    void OnAccountDeletedElsewhere() override;
    void OnAccountDeletionUnsettled() override;
    void OnHasNewUserMessagesCallback(const std::vector<Message>& newMessages) override;
    void OnNewFirebaseMessageCallback(const PushMessage& message) override;
    void OffWaiting() override;

private:
    // A message that waits for its turn in the confirmation popup.
    struct Notice {
        // Empty unless it comes from the inbox.
        std::string inboxId;
        std::string title;
        std::string text;
        ApiAction onOk;
        bool hasCancel = true;
    };

    Routine LoadLocalUser();
    void ReloadPlayer();
    // The house starts over as a new player, behind the welcome screen, with that dialog over it.
    void StartOver(std::optional<int> notice = std::nullopt);
    void Announce(Notice notice);
    Routine ShowNotices();
    // The shell's notification, once it can be seen: at start-up the house is still loading.
    Routine NotifyWhenSeen(int text);
    Routine WatchSaves();

    std::deque<Notice> _notices;
    RoutineHandle _showing;
    RoutineHandle _loadingUser;
};

// For trying the backend without the game: it loads no player and opens no popup.
class ApiManagerTest final : public ApiManagerBase {
public:
    // Stores one row, if logged in.
    void UpdateUserDataClick();

protected:
    void OnLoginCompleteCallback() override { SetupFirebaseMessaging(); }
    void OnHasNewUserMessagesCallback(const std::vector<Message>& newMessages) override;
};

}  // namespace snug
