/*
 * Animates backdrops through small independent components. Most advance a little each frame by the
 * time passed, so their pace doesn't depend on the frame rate, while the frog waits in a routine
 * and the parallax layer follows the camera after the frame.
 */
#include "house/ambience/decor.h"

#include "house/interval.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/sprite.h"

namespace snug {
namespace {

constexpr Range kSecondsBetweenFlashes{10, 20};
constexpr int kFrogStartsIdlePercent = 51;

}  // namespace

SNUG_COMPONENT(Rain, Component, SNUG_FIELDS(maxTimeLight));
SNUG_COMPONENT(FrogObject, Component, SNUG_FIELDS(idleTime, activeTime));
SNUG_COMPONENT(RunObject, Component, SNUG_FIELDS(speed, isMove, isLoop, maxLength));
SNUG_COMPONENT(RotateY, Component);
SNUG_COMPONENT(Parallax2D, Component, SNUG_FIELDS(depth, xScroll, yScroll, xOffset, yOffset));
SNUG_COMPONENT(ScrollingBackground, Component, SNUG_FIELDS(bgSpeed, bgRend));

void Rain::OnFrame() {
    if (HasElapsed(_time, maxTimeLight)) {
        // The first flash waits for the field's own value, and later ones for a new draw.
        maxTimeLight = Random::Real(kSecondsBetweenFlashes);
        Get<Animator>()->Replay("Lightning");
    }
}

Routine FrogObject::Live() {
    const Ref<Animator> animator = Get<Animator>();
    animator->Play("Idle");
    // Keeps frogs that start together from switching together.
    co_await Seconds{Random::Real(0, 1)};
    for (bool isIdle = Random::Percent(kFrogStartsIdlePercent);; isIdle = !isIdle) {
        animator->Play(isIdle ? "Idle" : "Active");
        co_await Seconds{isIdle ? idleTime : activeTime};
    }
}

void RunObject::OnFrame() {
    if (!isMove) {
        return;
    }
    const float step = speed * Time::Delta();
    SetPosition(Position() + Vec3(step, 0, 0));
    if (_length <= maxLength) {
        // Adds up distance whatever the direction, so a negative speed also reaches the limit.
        _length += std::abs(step);
    } else if (isLoop) {
        _length = 0;
        SetPosition(_originalPos);
    } else {
        Owner().Remove();
    }
}

void RotateY::OnFrame() {
    _degrees = std::fmod(_degrees + Time::Delta(), 360.0f);
    // Narrowing the width imitates a turn: half at 60 degrees, none at 90, mirrored at 180.
    Owner().SetLocalScale({_width * std::cos(glm::radians(_degrees)), Owner().LocalScale().y});
}

void Parallax2D::OnAfterFrame() {
    // Reckoned from the start and not the last position, so errors don't add up. From 2, with
    // depth 0.5 and the camera at 10, it gives 7 before the offset.
    const Vec2 wanted = _start + depth * Vec2(Camera::Main()->Position()) + Vec2(xOffset, yOffset);
    const Vec2 now = Owner().LocalPosition();
    Owner().SetLocalPosition(Vec2(xScroll ? wanted.x : now.x, yScroll ? wanted.y : now.y));
}

void ScrollingBackground::OnFrame() {
    // A whole repeat looks like none, so wrapping at 1 is unseen and keeps the offset small.
    bgRend->textureOffset.x = std::fmod(bgRend->textureOffset.x + bgSpeed * Time::Delta(), 1.0f);
}

}  // namespace snug
