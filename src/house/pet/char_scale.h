#pragma once

#include "platform/core/object.h"

namespace snug {

class CharController;

// Gives a pet depth in the flat picture: it keeps the point of the floor under the pet, and from
// that its size, its speed, its shadow and what it hides. Lower on the screen is nearer and larger.
class CharScale final : public Component {
public:
    // How high the pet can be lifted before the floor point follows it to the back.
    float maxHeight = 10;
    // The share of its size that it loses for each unit further back.
    float scaleFactor = 0.01f;
    // Set by the actions.
    float speedFactor = 1;
    // The floor point, and the pet's height above it.
    Vec3 scalePosition{0};
    float height = 0;

    void OnCreated() override;
    void OnStarted() override;
    void OnAfterFrame() override;

    // Makes that the floor point, and takes the size that goes with it.
    void StandAt(Vec3 floorPoint);
    // The pet has been put somewhere else: its look leaps over from where it was.
    void Hop(Vec2 from);

private:
    float DepthFactor() const { return 1 - scalePosition.y * scaleFactor; }
    // Its z: that of its floor point, or of the seat that it is on or is falling to.
    float Depth() const;
    void FollowLift();
    void FollowFall();
    void PlaceShadow(bool isAirborne);
    void AdvanceHop();

    Ref<CharController> _character;
    Vec2 _originalScale{1};
    Vec3 _lastPosition{0};
    // The shadow's place in the skin, while it is away from there.
    std::optional<Vec3> _shadowHome;
    Vec2 _hopFrom{0};
    float _hopLeft = 0;
};

}  // namespace snug
