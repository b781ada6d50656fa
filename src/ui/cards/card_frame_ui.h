#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/player/possessions.h"
#include "game/player/progress.h"
#include "game/tables/catalogue_enums.h"
#include "platform/core/object.h"

namespace snug {

class Animator;
class Button;
class Image;
class Text;

// A card: of a pet or item that the player owns, or of a reward. A template may lack any of its
// parts. "Prefabs/Ui/Card" is the plain one; scale its "Face" for another size.
class CardFrameUI : public Component {
public:
    // Is given the card's `realId`.
    using OnCollected = std::function<void(int)>;

    // Two sets of images, each tinted from its list if that has a colour for every rarity.
    std::vector<Color> cardColor1s;
    std::vector<Ref<Image>> cardColor1;
    std::vector<Color> cardColor2s;
    std::vector<Ref<Image>> cardColor2;
    Ref<Image> cardBg;
    Ref<Image> cardIcon;
    Ref<Text> cardName;
    Ref<Text> cardRare;
    // An amount, or a pet's progress where there is a bar for that.
    Ref<Text> cardNumber;
    Ref<Image> cardBgNumber;
    Ref<Image> cardProgress;
    Ref<Image> cardBgLevel;
    Ref<Text> cardLevel;
    Ref<Object> lockIcon;
    Ref<Object> receivedIcon;
    Ref<Object> glow;
    Ref<Object> newIcon;
    // The buttons that call `OnInfo` and `OnUse`.
    Ref<Button> upgradeButton;
    Ref<Button> removeButton;

    // A reward that waits to be collected.
    bool canCollect = false;
    // One that does not is drawn grey.
    bool isGrey = false;
    bool isNew = false;
    bool collected = false;
    // It is the highlighted card.
    bool isActive = false;

    CardFrameData cardFrameData;
    // A reward's pet or item is a Locked record of its own.
    std::shared_ptr<PlayerPet> playerPet;
    std::shared_ptr<PlayerItem> playerItem;

    void Load(const CardFrameData& data, OnCollected callback = {});
    void Load(std::shared_ptr<PlayerPet> pet);
    void Load(std::shared_ptr<PlayerItem> item);
    // Redraws it; `ReLoad` first takes the amount from the owned record again.
    void LoadInfo();
    void ReLoad();
    void SetColor(RareType rareType);
    void SetupButton();

    // Of its pet or item; Common and Locked for anything else.
    RareType Rarity() const;
    ItemState State() const;

    // Its own button, which asks for the highlight.
    void OnButtonPanel();
    // Turns the highlight on, or off if it is on already.
    void OnActive();
    void DeActive();
    void OnUse();
    void OnInfo();
    void OnCollect();

protected:
    // Makes a record in that state for the pet or item of `cardFrameData`.
    void BindUnowned(ItemState state);
    // Draws the frame, the icon and the name.
    void ShowFace();

private:
    void BindOwned(CardFrameData data);
    std::string Name() const;
    bool IsConsumable() const;
    void ShowNumber();
    void ShowPetProgress();
    void ShowRewardState();
    void Play(std::string_view state);
    Routine Collect();

    OnCollected _callback;
    bool _isOwned = false;
    RoutineHandle _collecting;
};

// Shows the cards on the first of the widgets, and hides the rest.
void ShowCards(const std::vector<Ref<CardFrameUI>>& widgets,
               const std::vector<CardFrameData>& cards);

// What the button that uses a pet or item in that state says.
std::string UseLabel(ItemState state, bool isConsumable);

// Takes a pet or item that is in the house out of it, and brings in, or uses, one that is put away.
void ToggleInHouse(const PlayerPet& pet);
void ToggleInHouse(const PlayerItem& item);

}  // namespace snug
