#pragma once

#include "minigames/chickens/animal_controller.h"
#include "platform/core/template.h"

namespace snug {

class ChickenController;
class CircleCollider;

// A predator of the farmyard: the fox, the snake or the eagle. It hides, runs at the nearest
// chicken and carries it back; a tap drives it off. It acts only while the game runs.
class FoxController final : public AnimalController {
public:
    // About how many seconds it hides for. A template gives the first wait.
    float maxTimeWait = 1;
    // The chicken that it seeks or carries.
    Ref<ChickenController> target;
    std::vector<Ref<ChickenController>> targets;
    // What a tap hits.
    Ref<CircleCollider> col2D;
    // Where it last came out of hiding, and returns to.
    Vec2 fleePoint{0};
    // The feathers that fly as it grabs.
    Template grabEffect;

    void Load() override;
    void Think() override { state = AnimalState::Idle; }
    void DoAction() override;
    void OnFlee() override;

    void OnTap();
    // It is seeking or carrying a chicken, so that a tap counts.
    bool IsHunting() const { return state == AnimalState::Seek || state == AnimalState::Run; }
    // The nearest chicken that is free; with none, the target stays as it is.
    void GetTarget();
    Vec2 GetFleePoint() const;

private:
    Routine Idle();
    Routine Seek();
    Routine Run();
    Routine Flee();
    Routine GoIntoHiding();
    Routine Hit(std::string clipPrefix);
    bool IsTargetFree() const;
    void Grab();
    void Release();
};

}  // namespace snug
