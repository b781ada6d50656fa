#pragma once

#include "house/pests/pest.h"
#include "platform/core/enum.h"
#include "platform/core/template.h"

namespace snug {

class EatItem;

// Idle is at home, Seek on the way to the bowl, and Run on the way back.
SNUG_ENUM(MouseState, Idle, Seek, Eat, Run);

// The mouse. It sneaks to a food bowl and empties it, unless a tap or a pet chases it off.
class MouseController final : public Pest {
public:
    MouseState state = MouseState::Idle;
    // The bowl that it always goes to.
    Ref<EatItem> foodItem;
    Template shitPrefab;

    void OnAfterFrame() override;
    void OnPointerUp() override { OnActive(); }
    void OnContactBegin(Collider& other) override;

    // Stays at home until its next visit when the house has no bowl.
    void Seek();
    void CompleteSeek();
    void Run();
    void CompleteRun();
    // A tap.
    void OnActive();
    Ref<EatItem> GetFoodItem();
    void SpawnShit(Vec3 pos) { shitPrefab.InstantiateAt(pos); }

private:
    void BeginVisit() override { Seek(); }
    void Nibble();
    void TakeFright();
};

}  // namespace snug
