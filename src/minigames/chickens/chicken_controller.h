#pragma once

#include "game/links/live_pet.h"
#include "minigames/chickens/animal_controller.h"

namespace snug {

class CircleCollider;

// A chicken, of the farmyard or of the house's garden. It idles, pecks and runs about.
class ChickenController final : public AnimalController {
public:
    // What is seen of it, and hidden while a predator has it.
    std::vector<Ref<Object>> bodies;
    InteractType interactType = InteractType::None;
    Vec2 dragOffset{0};
    Ref<CircleCollider> col2D;

    void Load() override;
    void Think() override;
    void DoAction() override;
    void OnFlee() override { Request(AnimalState::Flee); }

    // A predator catches it, and lets it go.
    void OnCached();
    void OffCached();
    void OnHold() { Request(AnimalState::Hold); }
    bool IsCaught() const { return state == AnimalState::Cached; }
    bool IsPointerOverUIObject() const;

private:
    Routine Idle();
    Routine Eat();
    Routine Run();
    Routine Flee();
    Routine Hold();
    Routine RunTo(Vec2 goal);
    Vec2 ChooseGoal() const;
    void SetShown(bool isShown);
    void Cluck(std::string_view sound) const;
};

}  // namespace snug
