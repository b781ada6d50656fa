#pragma once

#include <functional>
#include <vector>

#include "platform/core/object.h"

namespace snug {

// Walks its object over the scene's `NavMap`, keeping its depth. It turns the object so that "up"
// points the way: 90 degrees is left, -90 right.
class Agent : public Component {
public:
    float maxSpeed = 10;
    // Every walk that is not stopped ends in this call, even one to a place out of reach.
    std::function<void()> onArrived;

    void OnCreated() override;

    void SetDestination(Vec2 destination);
    void Stop() { _way.clear(); }
    bool IsWalking() const { return !_way.empty(); }
    bool IsHeadingLeft() const;

private:
    void Advance();

    // The corners still ahead, last first.
    std::vector<Vec2> _way;
};

}  // namespace snug
