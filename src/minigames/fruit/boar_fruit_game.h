#pragma once

#include <string_view>

#include "house/animal_state.h"
#include "house/pet/direction.h"
#include "platform/core/object.h"

namespace snug {

class Animator;

// The boar that the player runs under the fruit.
class BoarFruitGame final : public Component {
public:
    // In units a second: without the power-up, and now.
    float originalSpeed = 10;
    float speed = 0;
    // Idle or Run; Cached once it has lost.
    AnimalState state = AnimalState::Idle;
    // On the object that moves. Layer 0 is the body, and layer 1 the head.
    Ref<Animator> animator;
    Direction direction = Direction::R;
    bool isPower = false;
    bool isMove = false;
    bool isEat = false;

    void OnCreated() override { speed = originalSpeed; }
    void OnFrame() override;

    void OnRunLeft() { RunTowards(Direction::L); }
    void OnRunRight() { RunTowards(Direction::R); }
    void OnStop();
    void OnIncreaseSpeed();
    void ResetSpeed();
    void Eat();
    void OffEat() { isEat = false; }
    void OnLose();

private:
    void RunTowards(Direction side);
    void PlayBody(std::string_view clipPrefix);
    std::string_view HeadClip() const;
    Routine Lose();
};

}  // namespace snug
