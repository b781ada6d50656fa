/*
 * Keeps a list of the run's shown cameras, whose last usable entry is the main one, and converts
 * points between world, viewport and screen. The conversions all rest on HalfSize: View builds its
 * box from it, the viewport pair scales by that box, and the screen pair goes through the
 * viewport.
 */
#include "platform/gfx/camera.h"

#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/gfx/screen.h"

namespace snug {
namespace {

// The run's cameras, in the order in which they were shown.
struct ShownCameras {
    std::vector<Ref<Camera>> all;
};

}  // namespace

SNUG_COMPONENT(Camera, Component, SNUG_FIELDS(orthographicSize, minHalfWidth, background));

Ref<Camera> Camera::Main() {
    std::vector<Ref<Camera>>& cameras = Runtime::Service<ShownCameras>().all;
    // A camera dropped here comes back only through OnShown, which adds it at the end. Repeated
    // entries do no harm, as only the last counts.
    std::erase_if(cameras, [](const Ref<Camera>& camera) {
        return !camera || !camera->IsEnabled() || !camera->Owner().IsActive();
    });
    return cameras.empty() ? nullptr : cameras.back();
}

// A camera counts from its creation, so that its scene's other components find it in OnCreated.
void Camera::OnCreated() {
    OnShown();
}

void Camera::OnShown() {
    Runtime::Service<ShownCameras>().all.emplace_back(this);
}

float Camera::Aspect() const {
    return Screen::Size().x / Screen::Size().y;
}

Vec2 Camera::HalfSize() const {
    // With a size of 27, a minHalfWidth of 20 and an aspect of 0.5, 20 / 0.5 = 40 wins and the
    // half size is (20, 40).
    return Vec2(Aspect(), 1) * std::max(orthographicSize, minHalfWidth / Aspect());
}

Box Camera::View() const {
    return Box::Around(Position(), HalfSize() * 2.0f);
}

float Camera::PixelsPerUnit() const {
    return Screen::Size().y / (2 * HalfSize().y);
}

Vec2 Camera::ScreenToWorld(Vec2 point) const {
    return ViewportToWorld(point / Screen::Size());
}

Vec2 Camera::WorldToScreen(Vec2 point) const {
    return WorldToViewport(point) * Screen::Size();
}

Vec2 Camera::ViewportToWorld(Vec2 point) const {
    return View().min + point * View().Size();
}

Vec2 Camera::WorldToViewport(Vec2 point) const {
    return (point - View().min) / View().Size();
}

Affine Camera::ToScreen() const {
    // Only the offset is rounded; the scale stays exact.
    return Affine::From(glm::round(WorldToScreen({0, 0})), 0, Vec2(PixelsPerUnit()));
}

}  // namespace snug
