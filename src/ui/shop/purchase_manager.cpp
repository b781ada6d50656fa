/*
 * Carries a purchase for money from the shop to the store and, once it is confirmed, on to the
 * player. Buy hands a product to the store, whose callback OnStoreConfirmed leads to
 * OnPurchaseConsumableComplete, which queues the product id in _paidProducts and saves the queue.
 * GrantPaidProducts works the queue off, both right after a confirmation and on each frame, but
 * only at home. The queue is loaded again in OnCreated, so a paid product outlives a run that
 * ended before its grant.
 */
#include "ui/shop/purchase_manager.h"

#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "model/util/text.h"
#include "model/util/time_text.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/io/save_store.h"
#include "platform/services/outside_services.h"
#include "ui/common/confirmation.h"
#include "ui/home/home_ui.h"
#include "ui/shop/chest.h"
#include "ui/shop/offer_panels.h"
#include "ui/shop/shop_panel.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

constexpr const char* kPaidProductsKey = "PaidProducts";
constexpr int kThankYouText = 76;
constexpr int kSandboxText = 400;

bool IsAtHome() {
    return HomeUI::instance && HomeUI::instance->isLoad && !GameManager::instance->isGuest &&
           !TarnManager::instance->IsLoadingScene();
}

void OnStoreConfirmed(const StorePurchase& purchase) {
    if (PurchaseManager::instance) {
        TarnEngine::instance->OnEvent(TarnEventType::ConfirmPaymentItem, purchase.productId,
                                      purchase.receipt, EventTargetOption::All);
        PurchaseManager::instance->OnPurchaseConsumableComplete(
            purchase.productId, purchase.isoCurrencyCode, purchase.localizedPrice);
    }
}

}  // namespace

SNUG_COMPONENT(PurchaseManager, Component, SNUG_FIELDS(consumableIds));

void PurchaseManager::OnCreated() {
    if (BecomeInstance(instance, *this)) {
        Owner().KeepAcrossScenes();
        _paidProducts = SaveStore::Get().Load(kPaidProductsKey, _paidProducts);
    }
}

void PurchaseManager::OnFrame() {
    GrantPaidProducts();
}

bool PurchaseManager::Is(int shopId, const std::string& productId) const {
    // An id outside the list gives false, whereas Buy throws for it through at().
    return shopId >= 0 && shopId < std::ssize(consumableIds) && consumableIds[shopId] == productId;
}

void PurchaseManager::Buy(int shopId, const std::string& shownPrice) {
    // Both strings are captured by value, because in the sandbox the question is answered after
    // Buy has returned.
    const auto purchase = [productId = consumableIds.at(shopId), shownPrice] {
        OutsideServices::Get().store->Purchase(productId, shownPrice, OnStoreConfirmed);
    };
    if (!OutsideServices::Get().store->IsSandbox()) {
        purchase();
    } else if (const Ref<Object> question = Confirm(GameManager::Dialog(kSandboxText), purchase)) {
        // Like a store's own screen, it lies over everything, the special offer included.
        question->SetParent(&UIManager::instance->Owner(), Keep::Local);
    }
}

void PurchaseManager::OnPurchaseConsumableComplete(const std::string& productId,
                                                   const std::string& price,
                                                   const std::string& currency) {
    // Queued and saved before the grant, so that a run that ends in between still owes the
    // product.
    _paidProducts.push_back(productId);
    SaveStore::Get().Save(kPaidProductsKey, _paidProducts);
    GrantPaidProducts();

    TarnEngine& engine = *TarnEngine::instance;
    engine.OnEvent(TarnEventType::UserAction, "IAPConfirm",
                   FloatToText(GameManager::instance->myPlayer.playTime), EventTargetOption::Tarn);
    // The store's "USD" and "$4.99" arrive as price and currency, so this sends "$4.99#USD".
    engine.OnEvent(TarnEventType::ConfirmPaymentItem, productId, currency + "#" + price,
                   EventTargetOption::Tarn);
}

void PurchaseManager::GrantPaidProducts() {
    while (!_paidProducts.empty() && IsAtHome()) {
        // It leaves the saved list last: a grant that fails is tried again in the next run.
        const std::string productId = _paidProducts.front();
        // The id was copied first because erase destroys the front element. It leaves the queue in
        // memory before the grant, so a grant that throws is not repeated on each frame of this
        // run.
        _paidProducts.erase(_paidProducts.begin());
        Grant(productId);
        TarnEngine::instance->SaveUserNow();
        SaveStore::Get().Save(kPaidProductsKey, _paidProducts);
    }
}

void PurchaseManager::Grant(const std::string& productId) {
    UIManager& ui = *UIManager::instance;
    if (Is(kSpecialOfferId, productId)) {
        GrantSpecialOffer();
    } else {
        // OnPurchaseComplete searches slots that ShopPanel::Load has filled, so a shop that was
        // not opened yet is opened first.
        if (!ui.WasOpened(HomeTab::Shop)) {
            ui.OnShopPanel();
        }
        ui.shopPanel->OnPurchaseComplete(productId);
    }
    TarnManager::instance->OnNotificationPopup(kThankYouText);
}

void PurchaseManager::GrantSpecialOffer() {
    GameManager& game = *GameManager::instance;
    PlayerPurchaseOffer& offer = game.myPlayer.playerPurchaseOffer;
    GrantCards(offer.cardFrameDatas);
    game.AddCoin(offer.coin);
    game.AddDiamond(offer.diamond);
    // The offer is ended before SavePlayer, so that its contents and its end go into the same
    // save.
    offer.isEnable = false;
    offer.lastTime = UtcTimeText(TarnEngine::instance->GetServerTimeStamp());
    game.SavePlayer();
    if (const Ref<UserPurchasePanel> panel = UIManager::instance->userPurchasePanel) {
        panel->Close();
    }
}

}  // namespace snug
