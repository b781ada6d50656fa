#pragma once

#include <vector>

#include "platform/core/object.h"

namespace snug {

class Animator;
class CoinCollector;
class FriendPanel;
class OfferUI;
class Text;
class UserProfilePanel;
struct PlayerDailyDeal;

// What lies over the house: the profile strip, the counters, the tab buttons and their badges, or
// in a friend's house the friend's bar. It starts the day's deals and quests too.
class HomeUI final : public Component {
public:
    static inline Ref<HomeUI> instance;

    // By HomeTab, and by NotificationType.
    std::vector<Ref<Animator>> buttons;
    std::vector<Ref<Object>> buttonNotifications;
    Ref<Object> settingButton;
    Ref<OfferUI> offerUI;
    Ref<CoinCollector> coinCollector;
    Ref<UserProfilePanel> userProfilePanel;
    Ref<Text> coinText;
    Ref<Text> diamonText;
    Ref<Object> coinIcon;
    Ref<Object> diamondIcon;
    Ref<Object> myPanel;
    Ref<FriendPanel> friendPanel;
    // The tab buttons and the counters, which stay in view over an open tab.
    Ref<Object> buttonPanel;
    // Holds the tabs.
    Ref<Object> tabPanels;

    // What the counters show on their way to the balances.
    double coin = 0;
    double diamond = 0;
    // The start-up routine has finished.
    bool isLoad = false;

    void OnCreated() override;
    void OnStarted() override { Start(StartUp()); }
    void OnFrame() override;

    // Redraw the tab buttons, and their badges.
    void OnCheckButton();
    void CheckNotifcation();

    // --- Its buttons

    void OnShopPanel();
    void OnItemPanel();
    void OnPetPanel();
    void OnAchivementPanel();
    void OnInventoryPanel();
    void OnGamePanel();
    void OnUserPurchasePanel();
    void OnSettingPanel();
    void OnShopCoin();
    void OnShopDiamond();
    void OnCall();
    // Has every pet come to the front.
    static void CallPets();

    // --- The daily reset. Tables that are too small for the deals give as many as they can.

    // Resets at once if there are no deals, and otherwise once the server says that it is a new
    // day.
    void CheckDailyReset();
    static void DailyReset();
    static void LoadPlayerDailyDeal();
    // Takes a deal priced in coins, and now and then reprices it in diamonds.
    static void SetDealPriceType(PlayerDailyDeal& deal);

private:
    Routine StartUp();
    Routine MakeTabsAhead();
};

}  // namespace snug
