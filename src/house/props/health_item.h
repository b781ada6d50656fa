#pragma once

#include "game/links/live_pet.h"
#include "house/props/item_drag.h"

namespace snug {

class Animator;

// A sick pet lacks Health, and an injured one Physic.
SNUG_ENUM(SickType, Sick, Injured);

// A medicine of the first-aid box above it. Let go over a pet, it heals that pet and is away for a
// while; let go anywhere else, it glides back into the box.
class HealthItem final : public ItemDrag {
public:
    SickType sickType = SickType::Sick;
    // What one use adds, which the box's row of the catalogue says.
    float amounnt = 1;
    // The seconds for which it is away, and for which the effect shows.
    float timeDelay = 10;
    Template effectPrefab;
    // The pet that it came to touch last.
    Ref<LivePet> pet;
    // It has been used, and is not back yet.
    bool isActive = false;

    void OnStarted() override;
    void OnFrame() override;
    void OnPointerUp() override;
    void OnContactBegin(Collider& other) override;
    void OnContactEnd(Collider& other) override;

    void OnActive(LivePet& patient);
    void Return() override { Start(ReturnPosition(_place)); }
    // Puts it back in the box at once.
    void Reset();
    // Its box has been opened, or shut.
    void Open() { SetReachable(true); }
    void Close();

private:
    StatValueType Need() const;
    Routine ReturnPosition(Vec3 pos) override;
    Routine Deactive();
    void SetReachable(bool isReachable);

    // In its parent's frame.
    Vec3 _place{0};
    Ref<Object> _effect;
    Ref<Animator> _animator;
};

}  // namespace snug
