/*
 * Runs the screens of the player's personal offer. The home button and the purchase panel share
 * one offer record in the player's data, and both count down to its end each frame; whichever
 * first finds no time left disables the offer and saves the player. Swapping a card writes to that
 * record and redraws the panel, while buying goes through the purchase manager.
 */
#include "ui/shop/offer_panels.h"

#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "game/tables/data_holder.h"
#include "model/util/time_text.h"
#include "platform/core/registry.h"
#include "platform/widgets/text.h"
#include "ui/shop/purchase_manager.h"

namespace snug {

// Boost.Describe lets generic code go through these members by name; a member not listed here
// stays unknown to it.
BOOST_DESCRIBE_STRUCT(CardFrameData, (), (cardId, cardFrameType, number))

namespace {

PlayerPurchaseOffer& Offer() {
    return GameManager::instance->myPlayer.playerPurchaseOffer;
}

// Shows the time that is left, and ends the offer when there is none. True while it runs.
bool CountDown(Text& clock) {
    if (!Offer().isEnable) {
        return false;
    }
    const DateTime now = TarnEngine::instance->GetServerTimeStamp();
    // Measured against the server's time, not the device's clock.
    const double left = ParseServerTime(Offer().endTime).SecondsSince(now);
    if (left > 0) {
        // The seconds left are added to a default date and shown as a time of day: 3725 becomes
        // "01:02:05".
        clock.text = DateTime().AddSeconds(left).Format("HH:mm:ss");
    } else {
        // Once this is off, later calls return at the top, so the player is saved once and not on
        // every frame.
        Offer().isEnable = false;
        GameManager::instance->SavePlayer();
    }
    return Offer().isEnable;
}

std::vector<int> AlternativesTo(const CardFrameUI& card) {
    const RareType rarity = card.Rarity();
    // A pet is swapped only for pets and anything else only for items, with quest items left out.
    if (card.playerPet) {
        return DataHolder::Pets()->AvailableIds([=](auto& pet) { return pet.rareType == rarity; });
    }
    return DataHolder::Items()->AvailableIds([=](const Item& item) {
        return item.rareType == rarity && item.itemType != ItemType::QuestItem;
    });
}

}  // namespace

SNUG_COMPONENT(OfferUI, Component, SNUG_FIELDS(button, time));
SNUG_COMPONENT(UserPurchasePanel, PopupPanel,
               SNUG_FIELDS(cardFrameUIs, coinText, diamondText, timeRemain, priceText),
               SNUG_MESSAGES(LoadNextCard, LoadPreviousCard, OnPurchase));
SNUG_COMPONENT(ItemOfferPanel, PopupPanel, SNUG_FIELDS(cardFrameData, cardFrameUI));
SNUG_COMPONENT(AdFreePanel, Component);

void OfferUI::OnFrame() {
    // The order matters: before the player is loaded, a countdown could end the offer and save.
    button->SetActive(GameManager::instance->isLoad && CountDown(*time));
}

void UserPurchasePanel::OnFrame() {
    if (!CountDown(*timeRemain)) {
        // Disabled first, so that no further frame calls Close again while the panel goes.
        SetEnabled(false);
        Close();
    }
}

void UserPurchasePanel::Load() {
    coinText->text = std::to_string(Offer().coin);
    diamondText->text = std::to_string(Offer().diamond);
    ShowCards(cardFrameUIs, Offer().cardFrameDatas);
}

void UserPurchasePanel::CycleCard(int frameUIIndex, int step) {
    PlayTapSound();
    // A reference into the player's offer, so the swap changes the offer itself and not just the
    // picture.
    CardFrameData& card = Offer().cardFrameDatas.at(frameUIIndex);
    const std::vector<int> ids = AlternativesTo(*cardFrameUIs.at(frameUIIndex));
    if (ids.empty()) {
        return;
    }
    const auto found = std::ranges::find(ids, card.cardId);
    if (found == ids.end()) {
        // A card that is not among the alternatives enters the list at its start going forward,
        // and at its end going back.
        card.cardId = step > 0 ? ids.front() : ids.back();
    } else {
        // Adding the size keeps the sum from going negative: with 5 ids, a step back from position
        // 0 gives (0 - 1 + 5) % 5 = 4, the last one.
        card.cardId = ids[(found - ids.begin() + step + std::ssize(ids)) % std::ssize(ids)];
    }
    Load();
}

void UserPurchasePanel::OnPurchase() {
    PlayTapSound();
    if (Offer().isEnable) {
        PurchaseManager::instance->Buy(PurchaseManager::kSpecialOfferId, priceText->text);
    }
}

}  // namespace snug
