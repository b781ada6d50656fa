#pragma once

#include <functional>
#include <vector>

#include "platform/core/object.h"

namespace snug {

// Carries its object along a smooth curve at an even speed. It waits while the object is inactive,
// and ends with it, so callbacks that capture a component of that object are safe.
class Tween : public Component {
public:
    // From where the object is, through the world points, at `speed` units a second. It replaces
    // the object's present tween. `onStep` follows every move, and `onComplete` the last.
    static void MoveAlong(Object& object, const std::vector<Vec3>& points, float speed,
                          std::function<void()> onComplete = {}, std::function<void()> onStep = {});
    // Leaves the object where it is, and calls nothing.
    static void Stop(Object& object);
    static bool IsMoving(const Object& object);

    void OnCreated() override;

private:
    void Advance();

    // The rest of the way as short straight steps, last first.
    std::vector<Vec3> _way;
    Vec3 _at{0};
    float _speed = 0;
    std::function<void()> _onComplete;
    std::function<void()> _onStep;
};

}  // namespace snug
