#pragma once

#include <vector>

#include "platform/core/template.h"

namespace snug {

class Body;

// An arrow in flight. It passes through the balls, and is paid for them as it leaves the view.
class ArrowItem final : public Component {
public:
    // The balls pierced, and the coins that this earned on top of their own.
    int number = 0;
    int value = 0;
    // The pop-ups for 1, 2, 3 and more balls.
    std::vector<Template> bonuses;

    void OnFrame() override;
    void OnContactBegin(Collider& other) override;

    // Sends it off; the angle is in radians.
    void Load(float speed, float angle);

private:
    void Settle();

    Ref<Body> _body;
};

}  // namespace snug
