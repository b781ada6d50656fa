#pragma once

#include <memory>
#include <optional>

#include "platform/core/object.h"

namespace snug {

struct PlayerPet;

// What the game state and the house need of the screens. The panel manager derives from it, and
// sets `current` when it is created. An operation on a panel that is not there does nothing.
class ScreensLink : public Component {
public:
    // None in a run without screens.
    static inline Ref<ScreensLink> current;

    virtual void OnUserLoginPanel() = 0;
    // A notification that shows over the login panel, and stays with it through a change of scene.
    virtual void NoticeOverLoginPanel(int dialogText) = 0;
    virtual void OnLevelUpPanel() = 0;
    virtual void OnPetInfoPanel(std::shared_ptr<PlayerPet> pet) = 0;
    virtual void OnHouseNamePanel() = 0;
    virtual void OnVisitorPanel() = 0;
    virtual void CloseTutorialPanel() = 0;
    virtual void CloseDialogPanel() = 0;

    virtual bool IsPopUpOpen() const = 0;
    virtual bool IsLoginPanelOpen() const = 0;
    // False in an edition whose players are logged in by their device without being asked.
    virtual bool OffersLoginChoice() const = 0;

    // Redraw the home screen's badges, its profile strip, and the inventory tab.
    virtual void ReloadBadges() = 0;
    virtual void ReloadProfile() = 0;
    virtual void ReloadInventory() = 0;

    // The points of the world under the home screen's coin icon and level text, to which pickups
    // fly; none without a home screen.
    virtual std::optional<Vec2> CoinIconWorldPoint() const = 0;
    virtual std::optional<Vec2> LevelTextWorldPoint() const = 0;
};

}  // namespace snug
