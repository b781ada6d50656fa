#pragma once

#include "platform/core/object.h"

namespace snug::Skyleap {

// A perch, whose object is at the middle of its top. The character rides on it as its child.
class SKLColumn final : public Component {
public:
    // The next landing scores.
    bool giveBonus = true;
    // It rises and sinks through `moveRange`, from the phase `startingHeight`, in radians.
    bool movingColumn = false;
    float startingHeight = 0;
    Range moveRange;
    float moveSpeed = 1;

    void OnStarted() override;
    void OnFrame() override;
    void OnCollisionBegin(Collider& other) override;
    void OnCollisionStay(Collider& other) override;

    void NoBonus() { giveBonus = false; }
    void SetMoveRange(Vec2 range) { moveRange = {range.x, range.y}; }
};

}  // namespace snug::Skyleap
