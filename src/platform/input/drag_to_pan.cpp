/*
 * Drags its object against the pointer, and glides on after the release. Each frame either follows
 * the grip or glides, unless a claim stops both. Following also smooths the speed that a glide
 * starts from.
 */
#include "platform/input/drag_to_pan.h"

#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/gfx/camera.h"
#include "platform/input/input.h"

namespace snug {

SNUG_COMPONENT(DragToPan, Component, SNUG_FIELDS(friction));

namespace {

// Per second: how quickly the speed of a glide-to-be follows the pointer's.
constexpr float kFlickSmoothing = 20;
// In units a second.
constexpr float kRestSpeed = 0.5f;
constexpr float kTopSpeed = 400;

}  // namespace

void DragToPan::OnFrame() {
    if (Input::WasPointerPressed()) {
        _isGripped = !Input::IsPressOnInterface();
        _grip = Input::ScreenPosition();
        _velocity = Vec2(0);
    }
    if (isClaimed) {
        // Dropping the grip keeps this press from panning even once the claim ends.
        _isGripped = false;
        _velocity = Vec2(0);
    } else if (_isGripped) {
        Follow();
        _isGripped = Input::IsPointerHeld();
    } else {
        Glide();
    }
}

void DragToPan::Follow() {
    if (!Input::HasPointerDragged()) {
        return;
    }
    const Vec2 pointer = Input::ScreenPosition();
    // Old minus new moves the camera against the pointer: 50 px to the right at 100 px a unit is a
    // step of -0.5.
    const Vec2 step = (std::exchange(_grip, pointer) - pointer) / Get<Camera>()->PixelsPerUnit();
    const float seconds = std::max(Time::RealDelta(), Time::kFrame / 4);
    _velocity =
        MoveTowards({0, 0}, Lerp(_velocity, step / seconds, seconds * kFlickSmoothing), kTopSpeed);
    Move(step);
}

void DragToPan::Glide() {
    if (glm::length(_velocity) > kRestSpeed) {
        Move(_velocity * Time::RealDelta());
        // The exponential keeps the fading independent of the frame rate.
        _velocity *= std::exp(-friction * Time::RealDelta());
    }
}

void DragToPan::Move(Vec2 step) {
    SetPosition(Vec2(Position()) + step);
}

}  // namespace snug
