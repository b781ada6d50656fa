#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/object.h"

namespace snug {

class BaseFloorItem;
class CharController;

// What a pet feels at its point of the floor: water, toys, pests, items and other pets. While the
// pet is carried, this patch stretches from there up to the finger, so that the player may aim with
// the shadow, the pet or the finger.
class CharCollider final : public Component {
public:
    Ref<CharController> character;
    // What it touches, in the order of first contact.
    std::vector<Ref<CharController>> pets;
    std::vector<Ref<BaseFloorItem>> items;

    void OnCreated() override;
    void OnFrame() override;
    void OnContactBegin(Collider& other) override;
    void OnContactEnd(Collider& other) override;

    // The item that a pet let go here lands on: the nearest with a seat, or else the nearest.
    Ref<BaseFloorItem> ItemBelow() const;
    // That item is lit up while the pet is in the hand.
    void CheckHighlight();
    void OffAllItem();

private:
    // How far above the floor point it stretches.
    float Reach() const;
    void Meet(const Ref<CharController>& other);

    // Where it was last put, and the count of placement changes then: while neither what it is
    // asked for nor anything at or above it has changed since, putting it there again would find
    // it there. Most pets stand still most of the time.
    struct Put {
        Vec2 position;
        Vec2 scale;
        uint64_t at;
    };

    Ref<BaseFloorItem> _highlighted;
    // From front to back, as the template has it.
    float _patchDepth = 1;
    std::optional<Put> _put;
};

}  // namespace snug
