/*
 * Runs the home screen from its creation to the player's taps. OnCreated chooses between the
 * player's own view and the guest view, then StartUp waits for the game's data, runs the daily
 * reset, draws the badges and sets the counters, after which OnFrame may ease them. In the
 * player's own house a further routine makes the heavier tabs ahead while no popup is open. Button
 * handlers go through Tap, which plays the sound, opens a panel through UIManager and can clear a
 * badge.
 */
#include "ui/home/home_ui.h"

#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "game/manager/tutorial_manager.h"
#include "game/shell/tarn_manager.h"
#include "house/pet/char_controller.h"
#include "house/pickups/coin_collector.h"
#include "platform/anim/animator.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/gfx/screen.h"
#include "platform/io/device.h"
#include "platform/io/save_store.h"
#include "platform/widgets/text.h"
#include "ui/account/user_profile_panel.h"
#include "ui/settings/rating_window.h"
#include "ui/shop/offer_panels.h"
#include "ui/shop/shop_panel.h"
#include "ui/shop/shop_sections.h"
#include "ui/social/friend_panel.h"
#include "ui/ui_manager.h"

namespace snug {

SNUG_COMPONENT(HomeUI, Component,
               SNUG_FIELDS(buttons, buttonNotifications, settingButton, offerUI, coinCollector,
                           userProfilePanel, coinText, diamonText, coinIcon, diamondIcon, myPanel,
                           friendPanel, buttonPanel, tabPanels),
               SNUG_MESSAGES(OnShopPanel, OnItemPanel, OnPetPanel, OnAchivementPanel,
                             OnInventoryPanel, OnGamePanel, OnUserPurchasePanel, OnSettingPanel,
                             OnShopCoin, OnShopDiamond, OnCall));

namespace {

// The share of the way to the balance that a counter covers in a second, at its present rate.
constexpr float kCounterEase = 5;
// The count has to exceed this, so the login is first retried at a section count of 3.
constexpr int kSectionsBeforeLoginRetry = 2;
// How long the house stands before tabs are made ahead, and how many frames of rehearsals make
// the pixels of each at most.
constexpr float kAheadPause = 0.5f;
constexpr int kAheadFrames = 60;
// The tabs, and the popup, whose first opening would make the most pixels in one frame.
constexpr void (UIManager::*kTabsMadeAhead[])() = {
    &UIManager::MakeShopAhead, &UIManager::MakeGamesAhead, &UIManager::MakeItemsAhead,
    &UIManager::MakeAchievementsAhead, &UIManager::MakePetInfoAhead};
// Seconds of play, ever and in this run, after which a rating is asked for.
constexpr float kRatingPlayTime = 600;
constexpr float kRatingRunTime = 120;

// With 100 shown, a balance of 200 and a frame of 0.1 seconds, the share is 0.5 and the counter
// moves to 150. The clamp keeps a long frame from overshooting the balance. The value is a double
// because fractions must add up between frames; only the text is rounded.
void EaseCounter(double& shown, int balance, const Ref<Text>& text) {
    shown += (balance - shown) * Clamp01(Time::Delta() * kCounterEase);
    if (text) {
        text->text = std::to_string(std::llround(shown));
    }
}

void OfferRating(GameManager& game) {
    // Both times must be reached, and neither the flag in the game's data nor the saved key may be
    // set. The flag is set as soon as the popup has been asked for, so a later visit in the same
    // run does not ask again.
    if (game.myPlayer.playTime >= kRatingPlayTime && game.gameTime > kRatingRunTime &&
        !game.isRate && !SaveStore::Get().Exists(RatingWindow::kRatedKey)) {
        UIManager::instance->OnRatingPopup();
        game.isRate = true;
    }
}

void Tap(void (UIManager::*open)(), std::optional<NotificationType> badgeToClear = std::nullopt) {
    PlayTapSound();
    (*UIManager::instance.*open)();
    // The badge goes only after the panel has been opened, so the opening code still finds the
    // notification set.
    if (badgeToClear) {
        GameManager::OffNotification(*badgeToClear);
    }
}

// The section is given as a pointer to member because the panel is looked up only after
// OnShopPanel has run. The anchor is then read from that panel and handed to its sections to jump
// to.
void TapShopAt(Ref<Object> ShopPanel::*section) {
    Tap(&UIManager::OnShopPanel);
    ShopPanel& shop = *UIManager::instance->shopPanel;
    shop.Owner().GetInChildren<ShopSections>()->JumpTo(*(shop.*section));
}

}  // namespace

void HomeUI::OnCreated() {
    // The first home screen to be created keeps the place; a later one does not replace it while
    // it lives.
    if (!instance) {
        instance = this;
    }
    // Without a GameManager this counts as the player's own house.
    const bool isGuest = GameManager::instance && GameManager::instance->isGuest;
    myPanel->SetActive(!isGuest);
    buttonPanel->SetActive(!isGuest);
    friendPanel->Owner().SetActive(isGuest);
    if (isGuest) {
        friendPanel->Load();
    }
}

Routine HomeUI::StartUp() {
    // Everything below reads the player's data, so both managers must have finished loading first.
    while (!(GameManager::instance->isLoad && TarnManager::instance->isLoad)) {
        co_await NextFrame{};
    }
    GameManager& game = *GameManager::instance;
    if (game.IsCollectAchivement()) {
        GameManager::SetNotification(NotificationType::Achivement);
    }
    if (!TarnEngine::instance->IsLogin() && Device::Get().isNetworkReachable &&
        game.sectionCount > kSectionsBeforeLoginRetry) {
        TarnEngine::instance->DoLogin();
    }
    // This comes before the badges are drawn, since a reset made at once sets the Shop
    // notification, as the achievement check above may set its own.
    CheckDailyReset();
    if (TutorialManager::instance) {
        TutorialManager::instance->CheckTutorial();
    }
    CheckNotifcation();
    // The counters begin at the balances, so they do not count up from zero on arrival.
    coin = game.GetCoin();
    diamond = game.GetDiamond();
    if (userProfilePanel) {
        userProfilePanel->Load();
    }
    OfferRating(game);
    // OnFrame leaves the counters alone until this is set.
    isLoad = true;
    if (!game.isGuest) {
        Start(MakeTabsAhead());
    }
}

// While the house is idle: a moment after it stands, with nothing else open.
Routine HomeUI::MakeTabsAhead() {
    co_await Seconds(kAheadPause);
    while (TarnManager::instance->IsLoadingScene() || UIManager::instance->IsPopUpOpen()) {
        co_await NextFrame{};
    }
    // One tab at a time, so that the rehearsal of each is short.
    for (void (UIManager::*make)() : kTabsMadeAhead) {
        // The check is repeated for each tab because the player may have opened a popup during the
        // frames given to the one before.
        while (UIManager::instance->IsPopUpOpen()) {
            co_await NextFrame{};
        }
        ((*UIManager::instance).*make)();
        for (int frame = 0; frame < kAheadFrames; ++frame) {
            co_await NextFrame{};
            // A true result ends the wait early; otherwise the next tab has its turn after 60
            // frames.
            if (Screen::Prepare()) {
                break;
            }
        }
    }
}

void HomeUI::OnFrame() {
    if (isLoad) {
        EaseCounter(coin, GameManager::instance->GetCoin(), coinText);
        EaseCounter(diamond, GameManager::instance->GetDiamond(), diamonText);
    }
}

void HomeUI::OnCheckButton() {
    for (const HomeTab tab : EnumValues<HomeTab>()) {
        const bool isShown = UIManager::instance->IsShown(tab);
        // The tab's enum value is its index, so the list must follow the order of HomeTab. A list
        // that is too short throws here.
        buttons.at(static_cast<size_t>(tab))->Play(isShown ? "Active" : "Idle");
    }
}

void HomeUI::CheckNotifcation() {
    for (const NotificationType type : EnumValues<NotificationType>()) {
        buttonNotifications.at(static_cast<size_t>(type))
            ->SetActive(GameManager::HasNotification(type));
    }
}

void HomeUI::OnShopPanel() {
    Tap(&UIManager::OnShopPanel, NotificationType::Shop);
}

void HomeUI::OnItemPanel() {
    Tap(&UIManager::OnItemPanel, NotificationType::Item);
}

void HomeUI::OnPetPanel() {
    Tap(&UIManager::OnPetPanel, NotificationType::Pet);
}

void HomeUI::OnAchivementPanel() {
    Tap(&UIManager::OnAchivementPanel, NotificationType::Achivement);
}

void HomeUI::OnInventoryPanel() {
    Tap(&UIManager::OnInventoryPanel);
}

void HomeUI::OnGamePanel() {
    Tap(&UIManager::OnGamePanel);
}

void HomeUI::OnUserPurchasePanel() {
    Tap(&UIManager::OnUserPurChasePanel);
}

void HomeUI::OnSettingPanel() {
    Tap(&UIManager::OnSettingPanel);
}

void HomeUI::OnShopCoin() {
    TapShopAt(&ShopPanel::coinAnchor);
}

void HomeUI::OnShopDiamond() {
    TapShopAt(&ShopPanel::diamondAnchor);
}

void HomeUI::OnCall() {
    PlayTapSound("Recived_Item");
    CallPets();
}

void HomeUI::CallPets() {
    for (const Ref<CharController>& pet : GameManager::instance->GetPetObjects<CharController>()) {
        pet->OnCall();
    }
}

}  // namespace snug
