#pragma once

#include <string>

#include "game/manager/game_manager.h"
#include "house/item_manager.h"
#include "house/items/base_floor_item.h"
#include "house/pet/char_controller.h"
#include "platform/core/scene.h"
#include "support/game_test.h"

namespace snug {

// A test that plays in the house with a finger, aiming at points of the world.
class HousePlayTest : public GameTest {
protected:
    // A row of the item table.
    static constexpr int kAppleTree = 57;

    static ItemManager& House() { return *ItemManager::instance; }
    static CharController& FirstPet();
    // A placed item of that kind.
    template <class T = BaseFloorItem>
    static T& Placed(ItemType kind) {
        return dynamic_cast<T&>(*House().GetRandomItem(kind));
    }
    static Vec2 MiddleOf(const Component& touchable);

    // A new player's house, with the first pet out of its box or with no pet at all.
    void EnterWithPet();
    void EnterWithoutPets();
    // Gives the player an item, and waits until it has been placed.
    BaseFloorItem& Give(int itemId);

    // The driver's name for a point of the world.
    static std::string At(Vec2 point);
    void Tap(Vec2 point) { Do("tap " + At(point)); }
    // Holds still for long enough to lift an item, and then moves, without letting go.
    void Carry(Vec2 from, Vec2 to);
    void CarryAndDrop(Vec2 from, Vec2 to);
    // Drags the view along until `x` is near its middle.
    void PanTo(float x);
};

}  // namespace snug
