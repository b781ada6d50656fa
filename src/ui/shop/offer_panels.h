#pragma once

#include <vector>

#include "ui/cards/card_frame_ui.h"
#include "ui/common/panel.h"

// The screens of the personal offer, which the TutorialManager opens and which runs for a day.
namespace snug {

// The home screen's offer button, which is there only while an offer runs.
class OfferUI final : public Component {
public:
    // Below this object, which itself stays active to watch for the next offer.
    Ref<Object> button;
    Ref<Text> time;

    void OnFrame() override;
};

// What the offer holds. The player may swap each of its cards for another of the same rarity.
class UserPurchasePanel final : public PopupPanel {
public:
    // Each has its two arrows below it.
    std::vector<Ref<CardFrameUI>> cardFrameUIs;
    Ref<Text> coinText;
    Ref<Text> diamondText;
    Ref<Text> timeRemain;
    Ref<Text> priceText;

    void OnStarted() override { Load(); }
    // Closes it when the offer ends.
    void OnFrame() override;

    void Load();
    void LoadNextCard(int frameUIIndex) { CycleCard(frameUIIndex, 1); }
    void LoadPreviousCard(int frameUIIndex) { CycleCard(frameUIIndex, -1); }
    void OnPurchase();

private:
    void CycleCard(int frameUIIndex, int step);
};

// Shows the one card that its template names. No flow offers anything through it at present.
class ItemOfferPanel final : public PopupPanel {
public:
    CardFrameData cardFrameData;
    Ref<CardFrameUI> cardFrameUI;

    void Load() { cardFrameUI->Load(cardFrameData); }
};

// Marks the place of an offer to remove advertisements, of which this game shows none.
class AdFreePanel final : public Component {};

}  // namespace snug
