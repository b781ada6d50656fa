#include "game/manager/api_manager.h"

#include "backend/api/api_utils.h"
#include "game/links/screens_link.h"
#include "game/manager/game_manager.h"
#include "game/manager/tutorial_manager.h"
#include "game/shell/common_popups.h"
#include "game/shell/tarn_manager.h"
#include "game/tables/data_holder.h"
#include "platform/core/loading_frame.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/io/device.h"
#include "platform/io/save_store.h"
#include "platform/services/cloud.h"

namespace snug {
namespace {

constexpr int kDamagedFileText = 577;
constexpr int kUnreadablePartText = 578;
constexpr int kCannotSaveText = 399;
constexpr int kDeletionFailedText = 390;
constexpr int kSignOutFailedText = 391;
constexpr int kAccountDeletedText = 392;
constexpr int kDeletedElsewhereText = 393;
constexpr int kDeletionUnsettledText = 394;

// A popup would go with a scene that is being left, or lie unseen behind the welcome screen, and
// one that is open keeps its own text.
bool CanShowNotice() {
    const Ref<TarnManager>& shell = TarnManager::instance;
    const Ref<ScreensLink>& screens = ScreensLink::current;
    return shell && !shell->IsLoadingScene() && !shell->confirmationPopup &&
           !(screens && screens->IsLoginPanelOpen());
}

}  // namespace

SNUG_COMPONENT(ApiManagerBase, TarnEngine,
               SNUG_MESSAGES(OnClick, OnUpdate, ExampleOfGetRandomFriend));
SNUG_COMPONENT(ApiManager, ApiManagerBase);
SNUG_COMPONENT(ApiManagerTest, ApiManagerBase, SNUG_MESSAGES(UpdateUserDataClick));

void ApiManagerBase::OnClick(const std::string& url) {
    if (!url.empty()) {
        Device::Get().OpenUrl(url);
    }
}

void ApiManagerBase::OnUpdate() {
    OpenStorePage();
}

void ApiManagerBase::ExampleOfGetRandomFriend() {
    GetRandomFriend(
        [](const User& user) { Log::Info("Friend: {}", ApiUtils::MaskJson(user.ToJson())); });
}

std::vector<Message> ApiManagerBase::NewAmong(const std::vector<Message>& messages) {
    std::vector<Message> unread;
    for (const Message& message : messages) {
        Log::Info("Update message: {} as read", message.id);
        if (message.status == MessageStatus::New) {
            unread.push_back(message);
        }
    }
    return unread;
}

void ApiManager::OnStarted() {
    ApiManagerBase::OnStarted();
    Start(WatchSaves());
}

void ApiManager::OnLocalUserLoadComplete() {
    _loadingUser.Stop();
    _loadingUser = Start(LoadLocalUser());
}

// The engine starts in the window's first frame, which also paints the loading bar for the first
// time. Reading the tables' holder, its tables, building the scene behind the bar, starting it and
// making the login's first panel are each a good part of what a frame behind the bar may take, so
// each has a frame of its own (`LoadingFrame`): the holder the frame after the engine's, the tables
// the next, and the login's panel, which opens over that scene, the frame after the one in which
// the scene's components started.
Routine ApiManager::LoadLocalUser() {
    TableReading tables(DataHolder::Instance());
    for (bool isRead = false; !isRead;) {
        co_await NextFrame{};
        LoadingFrame::Take();
        isRead = tables.Next();
    }
    GameManager::instance->LoadPlayer(false);
    GameManager::instance->isLoad = true;
    co_await NextFrame{};
    const auto isBuilding = [] {
        return TarnManager::instance && TarnManager::instance->IsBuildingScene();
    };
    if (isBuilding()) {
        while (isBuilding()) {
            co_await NextFrame{};
        }
        co_await NextFrame{};
    }
    Log::Info("Start Login");
    if (!ScreensLink::current || GetUser()->id != "0") {
        DoLogin();
    } else if (ScreensLink::current->OffersLoginChoice()) {
        LoadingFrame::Take();
        ScreensLink::current->OnUserLoginPanel();
    } else {
        LoginWithDeviceID();
    }
}

void ApiManager::OnLoginCompleteCallback() {
    if (IsReloadRequired()) {
        ReloadPlayer();
    } else if (GameManager::instance->myPlayer.userId != GetUser()->id) {
        // Saving gives the record the id that a new user has just been given.
        GameManager::instance->SavePlayer();
    }
    // A first login gives the player an id, under which the house saves from now on.
    GameManager::instance->myPlayer.userId = GetUser()->id;
    GameManager::instance->isLogin = true;
}

void ApiManager::ReloadPlayer() {
    GameManager& game = *GameManager::instance;
    Log::Info("Load data from server");
    // Loading converts and saves the record, so the one in hand is already the stored one.
    game.LoadPlayer(true);
    OffWaiting();
    game.UnLoadPets();
    Log::Info("{}", game.myPlayer.ToJson());
    if (TarnManager::instance && ScreensLink::current) {
        TarnManager::instance->LoadSceneWithLoading("House");
    }
    if (TutorialManager::instance) {
        TutorialManager::instance->isCancel = true;
    }
}

// The house starts over at once as a new player: the one who has gone would otherwise be saved
// into the blank user, and carried into whichever account logs in next.
void ApiManager::StartOver(std::optional<int> notice) {
    ReloadPlayer();
    if (ScreensLink::current) {
        ScreensLink::current->OnUserLoginPanel();
        if (notice) {
            ScreensLink::current->NoticeOverLoginPanel(*notice);
        }
    }
}

void ApiManager::OnSocialSignOutComplete() {
    StartOver();
}

void ApiManager::OnSocialSignOutFailed() {
    OffWaiting();
    if (TarnManager::instance) {
        TarnManager::instance->OnNotificationPopup(kSignOutFailedText);
    }
}

void ApiManager::OnAccountDeleted() {
    StartOver(kAccountDeletedText);
}

void ApiManager::OnAccountDeletedElsewhere() {
    StartOver(kDeletedElsewhereText);
}

void ApiManager::OnAccountDeletionUnsettled() {
    OffWaiting();
    Announce({.text = GameManager::Dialog(kDeletionUnsettledText), .hasCancel = false});
}

void ApiManager::OnAccountDeletionFailed() {
    OffWaiting();
    Start(NotifyWhenSeen(kDeletionFailedText));
}

Routine ApiManager::NotifyWhenSeen(int text) {
    while (!CanShowNotice()) {
        co_await NextFrame{};
    }
    TarnManager::instance->OnNotificationPopup(text);
}

void ApiManager::OffWaiting() {
    if (TarnManager::instance) {
        TarnManager::instance->OffWaiting();
    }
}

void ApiManager::OnHasNewUserMessagesCallback(const std::vector<Message>& newMessages) {
    for (const Message& message : NewAmong(newMessages)) {
        // A second login may bring a message that is still waiting.
        if (std::ranges::count(_notices, message.id, &Notice::inboxId) == 0) {
            const auto openLink = [this, url = message.action_android] { OnClick(url); };
            Announce({message.id, message.title, message.message, openLink});
        }
    }
}

void ApiManager::OnNewFirebaseMessageCallback(const PushMessage& message) {
    Announce({"", "", message.body, message.title == "Update" ? OpenStorePage : ApiAction()});
    Log::Info("{}", message.rawData);
}

void ApiManager::Announce(Notice notice) {
    _notices.push_back(std::move(notice));
    if (!_showing.IsRunning()) {
        _showing = Start(ShowNotices());
    }
}

Routine ApiManager::ShowNotices() {
    while (!_notices.empty()) {
        // Waits first, since the login that brought a message may be about to reload the house.
        do {
            co_await EndOfFrame{};
        } while (!CanShowNotice());
        const Notice notice = _notices.front();
        const auto popup = TarnManager::instance->OnConfirmationPopup(notice.title, notice.text);
        if (!notice.hasCancel) {
            popup->cancelButton->Owner().SetActive(false);
        }
        if (notice.onOk) {
            popup->okButton->onClick.Add(notice.onOk);
        }
        if (!notice.inboxId.empty()) {
            UpdateMessageStatus(notice.inboxId, MessageStatus::Read);
        }
        while (popup && popup->IsOpen()) {
            co_await NextFrame{};
        }
        // One that a change of scene took away unanswered comes again.
        if (popup || !TarnManager::instance->IsLoadingScene()) {
            _notices.pop_front();
        }
    }
}

Routine ApiManager::WatchSaves() {
    while (!TarnManager::instance || !TarnManager::instance->isLoad) {
        co_await NextFrame{};
    }
    const auto warn = [this](int text, const std::string& file = "") {
        const std::string words = GameManager::Dialog(text);
        Announce({.text = file.empty() ? words : words + "\n" + file, .hasCancel = false});
    };
    // Each says what was kept and where, so that the player, or support, can find it.
    const SaveStore& store = SaveStore::Get();
    if (const std::filesystem::path kept = store.DamagedFileKeptAs(); !kept.empty()) {
        warn(kDamagedFileText, std::filesystem::absolute(kept).string());
    } else if (store.HasKeptUnreadable()) {
        warn(kUnreadablePartText, std::filesystem::absolute(store.File()).string());
    }
    for (bool wasFailing = false;;) {
        const bool isFailing = store.IsFailing();
        if (isFailing && !wasFailing) {
            warn(kCannotSaveText);
        }
        wasFailing = isFailing;
        co_await NextFrame{};
    }
}

void ApiManagerTest::UpdateUserDataClick() {
    if (IsLogin()) {
        UserData row;
        row.attr_name = "Owner";
        row.attr_type = "Snuggery";
        UpdateUserData(std::move(row), false);
    }
}

void ApiManagerTest::OnHasNewUserMessagesCallback(const std::vector<Message>& newMessages) {
    for (const Message& message : NewAmong(newMessages)) {
        UpdateMessageStatus(message.id, MessageStatus::Read);
    }
}

}  // namespace snug
