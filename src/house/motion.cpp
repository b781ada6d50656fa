/*
 * Moves and turns objects frame by frame, in routines that end when the object arrives or is gone.
 * GlideTo and FlyToDisplay share Approach and differ in how near counts as arrived.
 */
#include "house/motion.h"

#include "platform/core/runtime.h"
#include "platform/gfx/camera.h"

namespace snug {
namespace {

constexpr float kFallAcceleration = 100;
constexpr float kTurnPerSecond = 40;
constexpr float kRestAngle = 1;
constexpr float kEasePerSecond = 5;
constexpr float kRestDistance = 0.1f;
constexpr float kDisplayDistance = 0.5f;
constexpr float kFlightDepth = -100;

Routine Approach(Ref<Object> object, Vec3 target, Space space, float within) {
    while (object) {
        const bool isLocal = space == Space::Local;
        const Vec3 from = isLocal ? object->LocalPosition() : object->Position();
        const bool hasArrived = Distance(from, target) <= within;
        // Each frame covers a share of what is left, a twelfth at 60 frames a second. That alone
        // would not quite arrive, so within the limit the object is set on the target.
        const Vec3 to = hasArrived ? target : Lerp(from, target, kEasePerSecond * Time::Delta());
        isLocal ? object->SetLocalPosition(to) : object->SetPosition(to);
        if (hasArrived) {
            break;
        }
        co_await EndOfFrame{};
    }
}

}  // namespace

float FallFaster(float speed) {
    return std::min(speed + kFallAcceleration * Time::Delta(), kFastestFall);
}

Routine GlideTo(Ref<Object> object, Vec3 target, Space space) {
    return Approach(std::move(object), target, space, kRestDistance);
}

Routine TurnTo(Ref<Object> object, float rotation) {
    // The remainder lies between -180 and 180, which is the shorter way round: from 350 to 10 it
    // gives 20, not -340.
    const auto angleLeft = [&] { return std::remainder(rotation - object->Rotation(), 360.0f); };
    while (object && std::abs(angleLeft()) > kRestAngle) {
        // Unclamped, a frame of 0.05 seconds would give a share of 2 and overshoot.
        const float share = Clamp01(kTurnPerSecond * Time::Delta());
        object->SetRotation(object->Rotation() + angleLeft() * share);
        co_await EndOfFrame{};
    }
}

Routine FlyToDisplay(Ref<Object> pickup, std::optional<Vec2> display) {
    const Ref<Camera> camera = Camera::Main();
    // Taken relative to the camera, so the flight still ends at the display if the view pans.
    const Vec2 target =
        display ? *display - Vec2(camera->Position()) : Vec2(0, camera->HalfSize().y);
    pickup->SetParent(&camera->Owner());
    pickup->SetLocalPosition(Vec3(Vec2(pickup->LocalPosition()), kFlightDepth));
    return Approach(std::move(pickup), {target, kFlightDepth}, Space::Local, kDisplayDistance);
}

}  // namespace snug
