/*
 * Builds panels from templates by name and remembers each in a Ref, whose being alive is what
 * stops a second of the same kind. Tabs pass through ShowTab, which records the tab, shows it,
 * closes the others and then loads or reloads it. The rest passes requests on to the home screen,
 * greys out objects and starts scene loads, while the player's data and the guest flag stay in
 * GameManager.
 */
#include "ui/ui_manager.h"

#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "game/manager/tutorial_manager.h"
#include "game/shell/common_popups.h"
#include "game/shell/tarn_manager.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/gfx/visual.h"
#include "platform/input/input.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/popup.h"
#include "platform/widgets/rect.h"
#include "ui/account/deleting_account_confirm_popup.h"
#include "ui/account/user_info_panel.h"
#include "ui/account/user_login_panel.h"
#include "ui/account/user_profile_panel.h"
#include "ui/home/coin_collector_ui.h"
#include "ui/home/home_ui.h"
#include "ui/settings/rating_window.h"
#include "ui/settings/setting_pop_up.h"
#include "ui/shell/publish_manager.h"
#include "ui/tutorial/dialog_panel.h"
#include "ui/tutorial/tutorial_panel.h"

namespace snug {

SNUG_COMPONENT(UIManager, Component);

namespace {

// Up to this many, each coin gets an icon of its own.
constexpr int kExactIcons = 10;

void SetGrey(Object& target, bool isGrey) {
    for (const Ref<Image>& image : target.GetAllInChildren<Image>()) {
        image->grey = isGrey;
    }
}

}  // namespace

void UIManager::OnCreated() {
    // Only the object that becomes the instance is published as current and kept across scene
    // loads; a duplicate does neither.
    if (BecomeInstance(instance, *this)) {
        current = this;
        Owner().KeepAcrossScenes();
    }
}

void UIManager::OnFrame() {
    if (Input::WasKeyPressed(Key::Escape)) {
        StepBack();
    }
}

Object& UIManager::Instantiate(std::string_view name, Object* parent) {
    const Template panel = Template::Load("Prefabs/Ui/" + std::string(name));
    // The scene must have an object named Canvas when no parent is given, since the result of Find
    // is dereferenced at once.
    return *panel.Instantiate(parent ? parent : &*Scene::Find("Canvas"));
}

Object& UIManager::TabHolder() {
    // The tabs live inside the home screen, so HomeUI::instance must be alive before one is opened
    // or made ahead.
    return *HomeUI::instance->tabPanels;
}

void UIManager::ShowTab(HomeTab tab, TabPanel& panel, bool isNew) {
    // The slot is filled here and not when a tab is made ahead, which is how WasOpened tells the
    // two apart.
    _tabs[static_cast<size_t>(tab)] = &panel;
    panel.Owner().SetActive(true);
    // Once shown, it keeps its pixels as any other tab does.
    if (const Ref<Rect> rect = panel.Owner().Get<Rect>()) {
        rect->isRehearsedHidden = false;
    }
    OffPanel(panel.Owner());
    // A card left highlighted when its tab closed would take the first tap on its buttons.
    OffButonPanel();
    // A tab made ahead has been loaded already, so even its first opening arrives here as not new
    // and only reloads.
    if (isNew) {
        panel.Load();
    } else {
        panel.ReLoad();
    }
}

void UIManager::OffPanel(const Object& panel) {
    for (const Ref<TabPanel>& tab : _tabs) {
        // Slots of tabs that were not opened, or that are gone, read as none and are passed over.
        if (tab && &tab->Owner() != &panel) {
            tab->Close();
        }
    }
    OffButtons();
}

void UIManager::OffButtons() {
    if (HomeUI::instance) {
        HomeUI::instance->OnCheckButton();
    }
}

bool UIManager::IsShown(HomeTab tab) const {
    const Ref<TabPanel>& panel = _tabs[static_cast<size_t>(tab)];
    // Closed tabs stay alive but hidden, so a live Ref alone does not mean shown. Only the tab's
    // own flag is read, not those of its parents.
    return panel && panel->Owner().IsActiveSelf();
}

bool UIManager::IsPopUpOpen() const {
    // The inventory tab is left out, so the level-up popup need not wait for it. Tabs count while
    // shown, but the popups listed below count for as long as they are alive.
    const auto counts = [this](HomeTab tab) { return tab != HomeTab::Inventory && IsShown(tab); };
    return std::ranges::any_of(EnumValues<HomeTab>(), counts) || settingPanel || leaderBoardPanel ||
           takePhotoUI || levelUpPanel || houseNamePanel || ratingWindow || itemInfoPanel ||
           petInfoPanel || itemOfferPanel;
}

bool UIManager::OffersLoginChoice() const {
    return !PublishManager::IsChinaEdition();
}

void UIManager::OnRatingPopup() {
    Open(ratingWindow, "RatingWindow");
}

void UIManager::OnSettingPanel() {
    Open(settingPanel, "SettingPopUp");
}

void UIManager::OnMinigameSettingPanel() {
    Open(minigameSettingPopup, "MinigameSettingPopUp");
}

void UIManager::OnUserInfoPanel() {
    // Load runs only on a panel that was just made; one already open keeps what it shows.
    if (Open(userInfoPanel, "UserInfoPanel")) {
        userInfoPanel->Load();
    }
}

void UIManager::OnUserLoginPanel() {
    // Put on the manager's own canvas, so it lies over the scene and is not lost when another
    // scene loads.
    Open(userLoginPanel, "UserLoginPanel", &Owner());
}

// The login overlay lies over the scene's canvas, where the popup would be hidden.
void UIManager::NoticeOverLoginPanel(int dialogText) {
    const auto popup = TarnManager::instance->OnNotificationPopup(dialogText);
    popup->Owner().SetParent(&Owner(), Keep::Local);
}

void UIManager::OnDeletingAccountConfirmPopup() {
    // Open returns false when the popup is already there; it is then popped in again and, like a
    // new one, loaded with the current user.
    if (!Open(deletingAccountConfirmPopup, "DeletingAccountConfirmPopup", &Owner())) {
        deletingAccountConfirmPopup->Get<Popup>()->Open();
    }
    deletingAccountConfirmPopup->Load(TarnEngine::instance->GetUser());
}

void UIManager::OnDialogPanel() {
    Open(dialogPanel, "DialogPanel");
}

void UIManager::OnTutorialPanel() {
    Open(tutorialPanel, "TutorialPanel", &Owner());
}

void UIManager::CloseDialogPanel() {
    if (dialogPanel) {
        dialogPanel->Close();
    }
}

void UIManager::CloseTutorialPanel() {
    if (tutorialPanel) {
        tutorialPanel->Close();
    }
}

void UIManager::SetMaterialGrey(Object& target) {
    SetGrey(target, true);
}

void UIManager::SetMaterialNull(Object& target) {
    SetGrey(target, false);
}

// Sprites are greyed by switching their material, while SetGrey sets a flag on interface images.
// What one pair of functions greys, the other does not undo.
void UIManager::SetSpriteMaterialGrey(Object& target) {
    SetMaterialBelow(target, SpriteMaterial::Grey);
}

void UIManager::SetMaterialSpriteNull(Object& target) {
    SetMaterialBelow(target, SpriteMaterial::Normal);
}

void UIManager::SpawnCoin(int coin, Vec2 pos, PriceType priceType) {
    // Above ten, the count grows with the square root, which keeps large sums from filling the
    // screen: 10 coins give 10 icons, 11 give 3 + 10 = 13, and 500 give 22 + 10 = 32.
    const int count = coin > kExactIcons ? int(std::sqrt(coin)) + kExactIcons : coin;
    for (int i = 0; i < count; ++i) {
        Object& icon = Instantiate("CoinCollectorUI", &Owner());
        icon.SetPosition(pos);
        icon.Get<CoinCollectorUI>()->Load(priceType);
    }
}

void UIManager::ReloadBadges() {
    if (HomeUI::instance) {
        HomeUI::instance->CheckNotifcation();
    }
}

void UIManager::ReloadProfile() {
    if (HomeUI::instance && HomeUI::instance->userProfilePanel) {
        HomeUI::instance->userProfilePanel->ReLoad();
    }
}

std::optional<Vec2> UIManager::CoinIconWorldPoint() const {
    // With no home screen there is no counter to point at, so callers must be ready for an empty
    // result.
    if (!HomeUI::instance) {
        return std::nullopt;
    }
    return Canvas::ToWorld(HomeUI::instance->coinIcon->Position());
}

std::optional<Vec2> UIManager::LevelTextWorldPoint() const {
    if (!HomeUI::instance || !HomeUI::instance->userProfilePanel) {
        return std::nullopt;
    }
    return Canvas::ToWorld(HomeUI::instance->userProfilePanel->levelText->Position());
}

void UIManager::OnHome() {
    PlayTapSound();
    TarnManager::instance->LoadSceneWithLoading("House");
}

void UIManager::OnMinigame(int id) {
    std::vector<int>& levels = GameManager::instance->myPlayer.minigameLevels;
    // A list with a single entry is widened before the minigame loads: that entry is kept and the
    // kMinigameSlots new ones start at zero. Any other size is left as it is.
    if (levels.size() == 1) {
        levels.resize(1 + PlayerData::kMinigameSlots);
    }
    TarnManager::instance->LoadSceneWithLoading("Minigame" + std::to_string(id));
    GameManager::instance->charController.clear();
}

void UIManager::OnMyHouse() {
    // The same House scene serves the player's own house and a friend's, so the flag has to be
    // cleared before it loads.
    GameManager::instance->isGuest = false;
    GameManager::instance->RemoveAllPetObjects();
    if (TutorialManager::instance) {
        TutorialManager::instance->EndMatchPersonalAction();
    }
    TarnManager::instance->LoadSceneWithLoading("House");
}

void UIManager::OnCall() {
    PlayTapSound("whistle_slide_straight_tone_short_04");
    HomeUI::CallPets();
}

}  // namespace snug
