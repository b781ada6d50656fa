/*
 * Works out, at the end of each frame, the floor point that belongs to the pet, and derives from
 * that point's y the pet's size, z, top speed and shadow. The current interaction decides how the
 * point is found: a held pet pulls it along, a dropped pet sinks onto it, and a free pet simply
 * stands on it. A hop only offsets charObject, so the pet itself is already at its goal while its
 * picture still travels.
 */
#include "house/pet/char_scale.h"

#include "game/tables/rows.h"
#include "house/item_manager.h"
#include "house/pet/char_controller.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/nav/agent.h"

namespace snug {
namespace {

// Of the catalogue's speed, at the back wall.
constexpr float kRunShare = 0.3f;
constexpr float kShadowBehind = 50;

constexpr float kHopSeconds = 0.25f;
constexpr float kHopHeight = 1.5f;
constexpr float kShortestHop = 0.5f;

}  // namespace

SNUG_COMPONENT(CharScale, Component, SNUG_FIELDS(maxHeight, scaleFactor));

void CharScale::OnCreated() {
    _character = Get<CharController>();
    _originalScale = Owner().LocalScale();
}

void CharScale::OnStarted() {
    _lastPosition = scalePosition = Position();
}

void CharScale::OnAfterFrame() {
    CharController& character = *_character;
    if (!character.agent) {
        return;
    }
    const InteractType interaction = character.Interaction();
    if (interaction == InteractType::Drag || interaction == InteractType::Touch) {
        // Must run before the size and z are set, since both are read from the scalePosition that
        // it updates.
        FollowLift();
    } else if (interaction == InteractType::Drop) {
        FollowFall();
    } else if (interaction == InteractType::None) {
        scalePosition = Position();
        height = 0;
    }
    Owner().SetLocalScale(_originalScale * DepthFactor());
    Owner().SetZ(Depth());
    character.agent->maxSpeed = character.pet->speed * kRunShare * speedFactor * DepthFactor();
    // Taken after FollowLift() may have moved the pet, so the next frame measures its sinking from
    // where the pet really is.
    _lastPosition = Position();
    AdvanceHop();
    PlaceShadow(interaction != InteractType::None && interaction != InteractType::Equipment &&
                interaction != InteractType::Touch);
}

// The floor point may differ from the pet's own position, as for a pet on a raised seat. It holds
// while the interaction is Equipment, because OnAfterFrame() then leaves scalePosition alone.
void CharScale::StandAt(Vec3 floorPoint) {
    scalePosition = floorPoint;
    height = 0;
    _lastPosition = Position();
}

float CharScale::Depth() const {
    switch (_character->Interaction()) {
        case InteractType::Drag:
            return kForegroundDepth;
        case InteractType::Drop:
            return _character->equipment ? _character->dropPosition.z : FloorDepth(scalePosition.y);
        case InteractType::Equipment:
            return Position().z;
        default:
            return FloorDepth(scalePosition.y);
    }
}

// Lifting raises the pet first and then moves it back; lowering brings it forward first.
void CharScale::FollowLift() {
    const Range floor = ItemManager::instance->roomBoundY;
    const Vec3 at = Position();
    const float sunk = std::max(_lastPosition.y - at.y, 0.0f);
    float floorY = std::max(scalePosition.y - sunk, std::min(scalePosition.y, floor.min + 1));
    // With maxHeight 10 and the floor point at 0, a pet at y 4 has height 4; at y 12 the point is
    // pushed back to 2. If floor.max were 1, the point would stop there and the pet be held at y
    // 11.
    floorY = std::min(Range{at.y - maxHeight, at.y}.Clamp(floorY), floor.max);
    if (at.y > floorY + maxHeight) {
        _character->PlaceAt({at.x, floorY + maxHeight, at.z});
    }
    scalePosition = {at.x, floorY, at.z};
    height = Position().y - floorY;
}

void CharScale::FollowFall() {
    const Vec3 at = Position();
    scalePosition.x = at.x;
    height = std::max(at.y - scalePosition.y, 0.0f);
    if (height == 0) {
        _character->PlaceAt({at.x, scalePosition.y, at.z});
    }
}

void CharScale::PlaceShadow(bool isAirborne) {
    Object* shadow = _character->shadow.Get();
    if (!shadow || !(isAirborne || _shadowHome)) {
        return;
    }
    if (isAirborne) {
        // value_or keeps the place saved in the first airborne frame; later frames would otherwise
        // save the shadow's moved position as its home.
        _shadowHome = _shadowHome.value_or(shadow->LocalPosition());
        shadow->SetPosition(Vec3(Vec2(scalePosition), FloorDepth(scalePosition.y) + kShadowBehind));
    } else {
        shadow->SetLocalPosition(*std::exchange(_shadowHome, std::nullopt));
    }
    shadow->SetLocalScale(_character->originalShadowScale * (1 - Clamp01(height / maxHeight) / 2));
}

void CharScale::Hop(Vec2 from) {
    const Vec2 underWay = Vec2(_character->charObject->LocalPosition()) * Owner().LocalScale();
    if (glm::length(from) >= kShortestHop) {
        // Adding what is left of a hop under way lets a new one start from where the picture is
        // now, without a jump.
        _hopFrom = from + underWay;
        _hopLeft = 1;
    }
}

void CharScale::AdvanceHop() {
    if (_hopLeft <= 0) {
        return;
    }
    _hopLeft = std::max(_hopLeft - Time::Delta() / kHopSeconds, 0.0f);
    // A parabola that is 0 at both ends and kHopHeight in the middle: at _hopLeft 0.5 it gives 4 *
    // 1.5 * 0.25 = 1.5.
    const Vec2 arc(0, 4 * kHopHeight * _hopLeft * (1 - _hopLeft));
    _character->charObject->SetLocalPosition((_hopFrom * _hopLeft + arc) / Owner().LocalScale());
}

}  // namespace snug
