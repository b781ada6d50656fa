#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/links/screens_link.h"
#include "game/player/player_enums.h"
#include "platform/core/template.h"
#include "ui/common/panel.h"

namespace snug {

class AchivementPanel;
class BattleConfirmPopup;
class CardFrameUI;
class DeletingAccountConfirmPopup;
class DialogPanel;
class Drawing;
class GamePanel;
class HouseNamePanel;
class InventoryPanel;
class ItemInfoPanel;
class ItemOfferPanel;
class ItemPanel;
class LeaderBoardPanel;
class LevelUpPanel;
class PetInfoPanel;
class PetPanel;
class RatingWindow;
class RemotePlayerPanel;
class SettingPopUp;
class ShopPanel;
class TakePhotoUI;
class TutorialPanel;
class UserInfoPanel;
class UserLoginPanel;
class UserPurchasePanel;
class VisitorPanel;
struct PlayerItem;
struct User;

// The home screen's tabs, in the order of their buttons.
SNUG_ENUM(HomeTab, Shop, Pets, Items, Inventory, Achivements, Games);

// Opens every panel of the game, at most one of a kind at a time, and makes the jumps between
// scenes. It lives for the whole run, on a canvas that lies over the scene's own.
class UIManager final : public ScreensLink {
public:
    static inline Ref<UIManager> instance;

    // The live panels; each is none until it is opened, and again once it is gone.
    Ref<ShopPanel> shopPanel;
    Ref<GamePanel> gamePanel;
    Ref<RatingWindow> ratingWindow;
    Ref<LevelUpPanel> levelUpPanel;
    Ref<SettingPopUp> settingPanel;
    Ref<HouseNamePanel> houseNamePanel;
    Ref<TakePhotoUI> takePhotoUI;
    Ref<LeaderBoardPanel> leaderBoardPanel;
    Ref<RemotePlayerPanel> remotePlayerPanel;
    Ref<ItemPanel> itemPanel;
    Ref<ItemInfoPanel> itemInfoPanel;
    Ref<UserLoginPanel> userLoginPanel;
    Ref<AchivementPanel> achivementPanel;
    Ref<PetInfoPanel> petInfoPanel;
    Ref<PetPanel> petPanel;
    Ref<TutorialPanel> tutorialPanel;
    Ref<DialogPanel> dialogPanel;
    Ref<UserPurchasePanel> userPurchasePanel;
    Ref<UserInfoPanel> userInfoPanel;
    Ref<ItemOfferPanel> itemOfferPanel;
    Ref<InventoryPanel> inventoryPanel;
    Ref<BattleConfirmPopup> battleConfirmPopup;
    Ref<DeletingAccountConfirmPopup> deletingAccountConfirmPopup;
    Ref<VisitorPanel> visitorPanel;
    Ref<SettingPopUp> minigameSettingPopup;

    void OnCreated() override;
    // Escape steps back.
    void OnFrame() override;

    // One step back on whatever is in front: presses the first shown button of the frontmost way
    // back, as a tap would, and so only while nothing else covers it. A popup on its way out is no
    // longer in front.
    void StepBack();

    // --- The tabs. Opening one hides the others.

    void OnShopPanel();
    // Makes the shop's tab hidden, unless it is alive, so that rehearsals make its pixels before
    // its first opening, which would otherwise make them all in one frame.
    void MakeShopAhead();
    // The same for the tab of games, whose texts are many.
    void MakeGamesAhead();
    // And for the tabs of items and achievements, whose first frames came next.
    void MakeItemsAhead();
    void MakeAchievementsAhead();
    void OnPetPanel();
    void OnItemPanel();
    void OnInventoryPanel();
    void OnGamePanel();
    void OnAchivementPanel();
    // Hides every tab but that one.
    void OffPanel(const Object& panel);
    static void OffButtons();
    bool IsShown(HomeTab tab) const;
    // Whether the tab has been opened in this house, rather than only made ahead.
    bool WasOpened(HomeTab tab) const { return static_cast<bool>(_tabs[static_cast<size_t>(tab)]); }

    // --- Popups and overlays. One that is open already is left as it is, but where noted.

    void OnRatingPopup();
    void OnSettingPanel();
    void OnMinigameSettingPanel();
    void OnUserInfoPanel();
    void OnUserLoginPanel() override;
    void NoticeOverLoginPanel(int dialogText) override;
    // Pops an open one in again.
    void OnDeletingAccountConfirmPopup();
    void OnDialogPanel();
    void OnTutorialPanel();
    void CloseDialogPanel() override;
    void CloseTutorialPanel() override;

    void OnRewardItemPanel();
    void OnUserPurChasePanel();
    void OnPetInfoPanel(std::shared_ptr<PlayerPet> pet) override;
    // Makes the popup about the player's first pet hidden, unless one is alive or made, so that
    // rehearsals make the pixels of its many texts before it first opens, for any pet.
    void MakePetInfoAhead();
    // An open one turns to that item.
    void OnItemInfoPanel(std::shared_ptr<PlayerItem> item);
    void OnLevelUpPanel() override;
    void OnBattleConfirmPopup();

    void OnHouseNamePanel() override;
    void OnLeaderBoardPanel(int id);
    void OnRemotePlayerPanel(const Drawing& sprite);
    void OnVisitorPanel() override;
    // The home screen is hidden while the photo is being taken.
    void OnTakePhotoPanel();
    void OffTakePhotoPanel();

    // Whether a panel is up that the level-up popup must wait for. A hidden tab is not.
    bool IsPopUpOpen() const override;
    bool IsLoginPanelOpen() const override { return static_cast<bool>(userLoginPanel); }
    bool OffersLoginChoice() const override;

    // --- The one highlighted card of the pet, item and inventory tabs

    void OnButtonPanel(CardFrameUI& card);
    void OffButonPanel();

    // --- Greying out everything at and below an object, hidden parts too, and undoing that

    static void SetMaterialGrey(Object& target);
    static void SetMaterialRewardGrey(Object& target) { SetMaterialGrey(target); }
    static void SetMaterialNull(Object& target);
    static void SetSpriteMaterialGrey(Object& target);
    static void SetMaterialSpriteNull(Object& target);

    // --- The home screen

    // Sends icons flying from a point of the interface to their counter. It pays nothing.
    void SpawnCoin(int coin, Vec2 pos, PriceType priceType);
    void ReloadBadges() override;
    void ReloadProfile() override;
    void ReloadInventory() override;
    std::optional<Vec2> CoinIconWorldPoint() const override;
    std::optional<Vec2> LevelTextWorldPoint() const override;

    // --- Jumps between scenes

    void OnHome();
    void OnMinigame(int id);
    // The player stays at home unless that user's house can be fetched and read.
    void OnFriendHouse(const std::string& userId);
    void OnMyHouse();
    // The whistle.
    void OnCall();

private:
    // Makes the panel from the template "Prefabs/Ui/" + name, unless it is alive; true if it did.
    // Without a parent it goes on the scene's canvas.
    template <class T>
    static bool Open(Ref<T>& panel, std::string_view name, Object* parent = nullptr) {
        if (panel) {
            return false;
        }
        panel = Instantiate(name, parent).template Get<T>();
        return true;
    }

    // Makes and loads the tab, or shows and reloads it; true if it was made.
    template <class T>
    bool OpenTab(HomeTab tab, Ref<T>& panel, std::string_view name) {
        const bool isNew = Open(panel, name, &TabHolder());
        ShowTab(tab, *panel, isNew);
        return isNew;
    }

    static Object& Instantiate(std::string_view name, Object* parent);
    // A panel from the template "Prefabs/Ui/" + name, hidden under the parent, for `MakeTabAhead`
    // among the tabs.
    static Object& MakeHidden(std::string_view name, Object& parent);
    template <class T>
    static T* Make(Ref<T>& panel, std::string_view name) {
        panel = MakeHidden(name, TabHolder()).template Get<T>();
        return panel.Get();
    }
    // Has the labels write what they show, and rehearsals make its pixels while it is hidden.
    static void RehearseHidden(Object& panel);
    // Loads a tab made hidden, and has rehearsals make its pixels.
    static void MakeTabAhead(TabPanel& panel);
    static Object& TabHolder();
    void ShowTab(HomeTab tab, TabPanel& panel, bool isNew);
    void EnterFriendHouse(User user, const std::string& userId);

    std::array<Ref<TabPanel>, 6> _tabs;
    // Made ahead and not yet opened: the next opening loads this one.
    Ref<PetInfoPanel> _petInfoAhead;
};

}  // namespace snug
