#pragma once

#include "minigames/chickens/animal_controller.h"

namespace snug {

class BoxCollider;
class ChickenController;

// A simpler hunter than `FoxController`, which needs no game around it: it goes straight at any
// chicken and takes it for good, unless it is tapped on the way.
class SnakeController final : public AnimalController {
public:
    // Seconds between hunts.
    float maxTimeWait = 5;
    Ref<ChickenController> target;
    Ref<BoxCollider> col;

    void OnPointerUp() override;
    void Load() override;
    void Think() override { state = AnimalState::Idle; }
    void DoAction() override;

    // Any chicken; with none, the target stays as it is.
    void GetTarget();

private:
    Routine Idle();
    Routine Seek();
    Routine GoHome(std::string clipPrefix);
    Routine Hit();
    bool IsTargetThere() const;
};

}  // namespace snug
