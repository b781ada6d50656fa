/*
 * Kicks a ball with a random push, leaves it to the physics for a few seconds, and holds it still
 * otherwise. OnActive hands it over and Stop takes it back. During a flight `lastPosition` stays
 * at the point of the kick and gives the floor line for the wall and the shadow, while in the idle
 * state it follows the ball. OnAfterFrame then fits the scale, depth and shadow to the position.
 */
#include "house/toys/toy_ball_item.h"

#include "house/item_manager.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/physics/physics.h"

namespace snug {
namespace {

constexpr float kKickSeconds = 1;
constexpr float kFlightSeconds = 5;
constexpr int kHardestSideKick = 1000;
constexpr int kSoftestUpKick = 100;
constexpr int kHardestUpKick = 5000;
constexpr int kHardestSpin = 100;

// How far inside the room a ball that has left it is put back.
constexpr float kRoomInset = 5;
constexpr float kShadowBehind = 100;

// In a room from -20 to 20, 23 becomes 15 and -21 becomes -15. A value of 18 stays, although it is
// nearer to the edge than the inset.
float BackInside(float value, Range room) {
    if (value > room.max) {
        return room.max - kRoomInset;
    }
    return value < room.min ? room.min + kRoomInset : value;
}

}  // namespace

SNUG_COMPONENT(ToyBallItem, ToyItem, SNUG_FIELDS(wall, shadow, maxHeight));

void ToyBallItem::OnStarted() {
    col = Get<CircleCollider>();
    rigid = Get<Body>();
    originalShadowScale = shadow->LocalScale();
    // This is the unscaled radius, so FloorPoint multiplies it by the present scale.
    intHeight = col->radius;
    boundX = ItemManager::instance->roomBoundX;
    Stop();
    ToyItem::OnStarted();
}

void ToyBallItem::Stop() {
    HoldStill();
    state = EquipmentState::Idle;
}

void ToyBallItem::HoldStill() {
    isOnForce = false;
    rigid->velocity = Vec2(0);
    rigid->angularVelocity = 0;
    // At rest the ball is moved by its position alone, so forces must not act on it, and as a
    // trigger it touches things without pushing them.
    rigid->isKinematic = true;
    col->isTrigger = true;
    wall->SetActive(false);
}

void ToyBallItem::OnActive() {
    if (isOnForce || IsActive()) {
        return;
    }
    isOnForce = true;
    time = 0;
    state = EquipmentState::Active;
    // Must come before the wall is placed, because FloorPoint already reads this line now that the
    // state is Active.
    lastPosition = Position();
    wall->SetPosition(Vec2(wall->Position().x, FloorPoint().y));
    wall->SetActive(true);
    col->isTrigger = false;
    rigid->isKinematic = false;
    // The push may go to either side, but its upward part is always positive.
    rigid->AddForce({Random::Int(-kHardestSideKick, kHardestSideKick),
                     Random::Int(kSoftestUpKick, kHardestUpKick)});
    rigid->AddTorque(static_cast<float>(Random::Int(-kHardestSpin, kHardestSpin)));
}

void ToyBallItem::OnFrame() {
    ToyItem::OnFrame();
    if (IsActive()) {
        Fly();
    } else {
        Rest();
    }
}

void ToyBallItem::Fly() {
    time += Time::Delta();
    isOnForce = time <= kKickSeconds;
    if (time > kFlightSeconds) {
        const ItemManager& house = *ItemManager::instance;
        // Read before Stop, while the state still makes FloorPoint use the line of the kick and
        // not the height that the ball has reached.
        const Vec2 floor = FloorPoint();
        SetPosition(
            Vec2(BackInside(floor.x, house.roomBoundX), BackInside(floor.y, house.roomBoundY)));
        Stop();
    }
}

void ToyBallItem::Rest() {
    HoldStill();
    SetPosition(Vec2(Position().x, boundY.Clamp(Position().y)));
    // A drag keeps its starting point, to slide back to.
    if (state == EquipmentState::Idle) {
        lastPosition = Position();
    }
}

void ToyBallItem::OnAfterFrame() {
    // In flight y also contains the height, so the scale and depth stay as they were on the floor.
    if (!IsActive()) {
        const float y = Position().y;
        // With a `scaleFactor` of 0.01, a ball at y 10 is drawn at 0.9 of its original scale.
        Owner().SetLocalScale(originalScale * (1 - y * scaleFactor));
        Owner().SetZ(FloorDepth(y - Owner().LocalScale().x));
    }
    PlaceShadow();
}

Vec2 ToyBallItem::FloorPoint() const {
    const float line = IsActive() ? lastPosition.y : Position().y;
    return {Position().x, line - intHeight * Owner().LocalScale().x};
}

void ToyBallItem::PlaceShadow() {
    const float height = IsActive() ? Position().y - lastPosition.y : 0;
    // With a `maxHeight` of 20, a height of 10 leaves 0.75 of the size and 20 leaves half. From 40
    // up the shadow is gone, and the lower limit keeps the scale from turning negative.
    const float size = Owner().LocalScale().x * std::max(1 - height / maxHeight / 2, 0.0f);
    shadow->SetLocalScale(originalShadowScale * size);
    shadow->SetPosition(Vec3(FloorPoint(), Position().z + kShadowBehind));
}

}  // namespace snug
