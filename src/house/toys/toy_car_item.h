#pragma once

#include <vector>

#include "house/pet/direction.h"
#include "house/toys/toy_item.h"

namespace snug {

// A car that a tap, or a pet, sends on a short drive through the house and the gardens.
class ToyCarItem final : public ToyItem {
public:
    float speed = 20;
    // The present route.
    std::vector<Vec3> paths;
    // Its picture, which its clips turn to face the way.
    Ref<Object> body;
    Direction direction = Direction::L;

    void OnFrame() override;
    void OnAfterFrame() override;

    void OnClick() override { OnActive(); }
    void OnActive() override;
    // Parks it where it is, since an idle car can be picked up.
    void DeActive() override;
    void CompleteSeek();
};

}  // namespace snug
