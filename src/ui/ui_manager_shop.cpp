// The panel manager's shop, collection and offer panels.

#include "backend/tarn_engine.h"
#include "game/localisation/localized_text.h"
#include "game/manager/game_manager.h"
#include "game/tables/data_holder.h"
#include "platform/core/scene.h"
#include "platform/widgets/popup.h"
#include "platform/widgets/rect.h"
#include "ui/cards/item_info_panel.h"
#include "ui/cards/pet_info_panel.h"
#include "ui/collection/collection_panel.h"
#include "ui/common/closing.h"
#include "ui/lobby/game_panel.h"
#include "ui/shop/offer_panels.h"
#include "ui/shop/shop_panel.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

// Goes through all collection panels rather than just the shown one, since a closed tab can still
// hold a highlighted card. With a null exception every card is cleared.
void ClearHighlights(const CardFrameUI* except) {
    for (const Ref<CollectionPanel>& panel : Scene::FindAll<CollectionPanel>(Search::All)) {
        for (const Ref<CardFrameUI>& card : panel->items) {
            if (card.Get() != except) {
                card->DeActive();
            }
        }
    }
}

}  // namespace

void UIManager::OnShopPanel() {
    // OpenTab returns true only when it made the tab, so showing it again sends no event.
    if (OpenTab(HomeTab::Shop, shopPanel, "ShopPanel")) {
        TarnEngine::instance->OnEvent(TarnEventType::OpenStore, "Shop");
    }
}

void UIManager::MakeShopAhead() {
    // A live tab is not replaced. Filling the Ref here makes the next OpenTab show and reload this
    // tab instead of building another.
    if (!shopPanel) {
        MakeTabAhead(*Make(shopPanel, "ShopPanel"));
    }
}

void UIManager::MakeGamesAhead() {
    if (!gamePanel) {
        MakeTabAhead(*Make(gamePanel, "GamePanel"));
    }
}

void UIManager::MakeItemsAhead() {
    if (!itemPanel) {
        MakeTabAhead(*Make(itemPanel, "ItemPanel"));
    }
}

Object& UIManager::MakeHidden(std::string_view name, Object& parent) {
    // Built where it is hidden from the start, so that it is never shown on the way.
    Object& holder = Object::Create("Ahead", &parent);
    // Must come before the panel is instantiated, or the panel would be active for a moment under
    // a shown parent.
    holder.SetActive(false);
    Object& panel = Instantiate(name, &holder);
    // The panel needs its own flag off before it leaves the holder, or it would appear as soon as
    // it reaches the real parent.
    panel.SetActive(false);
    panel.SetParent(&parent, Keep::Local);
    // Removed only after the move, since it would otherwise take the panel with it.
    holder.Remove();
    return panel;
}

void UIManager::RehearseHidden(Object& panel) {
    // What the labels write as the panel shows, so that the pixels made now are the ones wanted.
    for (const Ref<LanguageLabel>& label : panel.GetAllInChildren<LanguageLabel>()) {
        label->ChangeLanguage();
    }
    // ShowTab and OnPetInfoPanel clear this mark when the panel is really shown.
    panel.Get<Rect>()->isRehearsedHidden = true;
}

void UIManager::MakeTabAhead(TabPanel& panel) {
    // Loading comes first, so that the labels it may add are there for RehearseHidden to write.
    panel.Load();
    RehearseHidden(panel.Owner());
}

void UIManager::OnPetPanel() {
    OpenTab(HomeTab::Pets, petPanel, "PetPanel");
}

void UIManager::OnItemPanel() {
    OpenTab(HomeTab::Items, itemPanel, "ItemPanel");
}

void UIManager::OnInventoryPanel() {
    OpenTab(HomeTab::Inventory, inventoryPanel, "InventoryPanel");
}

void UIManager::ReloadInventory() {
    if (inventoryPanel) {
        inventoryPanel->ReLoad();
    }
}

void UIManager::OnPetInfoPanel(std::shared_ptr<PlayerPet> pet) {
    ForgetIfClosing(petInfoPanel);
    // Nothing happens without a pet, for an iD the tables do not know, or while the popup is up,
    // which then keeps the pet it shows.
    if (!pet || !DataHolder::Pet(pet->iD) || petInfoPanel) {
        return;
    }
    // The popup made ahead is handed over and its Ref emptied, so MakePetInfoAhead can make
    // another once this one is gone.
    if (_petInfoAhead) {
        // Shown as one just made would be: in front of all on the canvas, popping in.
        petInfoPanel = std::exchange(_petInfoAhead, nullptr);
        Object& panel = petInfoPanel->Owner();
        panel.SetSiblingIndex(panel.Parent()->Children().size());
        panel.Get<Rect>()->isRehearsedHidden = false;
        panel.SetActive(true);
        panel.Get<Popup>()->Open();
    } else {
        Open(petInfoPanel, "PetInfoPanel");
    }
    // Needed on both paths: a popup made ahead was loaded with the player's first pet, which may
    // not be the one asked for.
    petInfoPanel->Load(std::move(pet));
}

void UIManager::MakePetInfoAhead() {
    const auto& pets = GameManager::instance->myPlayer.petDatas;
    // The order matters, as pets.empty() has to be ruled out before front() is read.
    if (petInfoPanel || _petInfoAhead || pets.empty() || !DataHolder::Pet(pets.front()->iD)) {
        return;
    }
    // Kept apart from petInfoPanel, so that IsPopUpOpen does not count a popup that has not been
    // opened.
    _petInfoAhead = MakeHidden("PetInfoPanel", *Scene::Find("Canvas")).Get<PetInfoPanel>();
    _petInfoAhead->Load(pets.front());
    RehearseHidden(_petInfoAhead->Owner());
}

void UIManager::OnItemInfoPanel(std::shared_ptr<PlayerItem> item) {
    ForgetIfClosing(itemInfoPanel);
    // A null or unknown item opens nothing and leaves an open popup on the item it shows.
    if (item && DataHolder::Item(item->itemId)) {
        Open(itemInfoPanel, "ItemInfoPanel");
        itemInfoPanel->Load(std::move(item));
    }
}

void UIManager::OnRewardItemPanel() {
    if (Open(itemOfferPanel, "ItemOfferPanel")) {
        itemOfferPanel->Load();
    }
}

void UIManager::OnUserPurChasePanel() {
    Open(userPurchasePanel, "UserPurchasePanel", &Owner());
}

void UIManager::OnButtonPanel(CardFrameUI& card) {
    // The sweep that follows spares this card, which leaves it as the one highlighted across the
    // tabs.
    card.OnActive();
    ClearHighlights(&card);
}

void UIManager::OffButonPanel() {
    ClearHighlights(nullptr);
}

}  // namespace snug
