/*
 * Works out each frame where the house's camera stands, and separately starts another camera at
 * the left end of its range. ExecuteCamera first compares the camera's place with the one last
 * shown: a difference means that something else moved it, and that place becomes the view. A
 * target then pulls the view along, and Show puts the camera at the result, which Kept clamps
 * first when there is a target or isBound is set.
 */
#include "house/camera_controller.h"

#include "game/links/live_pet.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/gfx/camera.h"
#include "platform/input/drag_to_pan.h"

namespace snug {

SNUG_COMPONENT(CameraController, Component,
               SNUG_FIELDS(damping, isBound, offset, boundX, boundY, screenOffset));
SNUG_COMPONENT(PanCamera, Component, SNUG_FIELDS(Sensitivity, minx, maxx, miny, maxy));

void CameraController::OnCreated() {
    _camera = Get<Camera>();
    _panning = Get<DragToPan>();
}

void CameraController::OnStarted() {
    orthographicsize = _camera->orthographicSize;
}

void CameraController::SetTarget(const Ref<Object>& t) {
    if (t) {
        target = t;
        ClaimPanning();
    }
}

void CameraController::FindTarget() {
    if (const Ref<LivePet> pet = Scene::Find<LivePet>()) {
        SetTarget(&pet->Owner());
    }
}

void CameraController::SetView(Vec2 view) {
    _view = view;
    Show(isBound ? Kept(view) : view);
}

void CameraController::ExecuteCamera() {
    ClaimPanning();
    // Called for its side effect: width and height must fit the present window before the dead
    // zone below uses them.
    RangeOfX();
    const Vec2 place = Position();
    const bool isMoved = place != _shown;
    // Moved from where it was shown, as the follow below moves it too: neither goes past the end
    // by more than its step.
    if (isMoved) {
        _view = place;
    }
    if (target) {
        Vec2 centre = place;
        const Vec2 followed = target->Position();
        const Vec2 deadZone = Vec2(width, height) * screenOffset;
        for (const int axis : {0, 1}) {
            // With a half width of 10 and a screenOffset of 0.7, a target up to 7 units from the
            // centre moves nothing.
            if (std::abs(followed[axis] - centre[axis]) > deadZone[axis]) {
                centre[axis] =
                    Lerp(centre[axis], followed[axis] + offset[axis], damping * Time::Delta());
            }
        }
        _view = centre;
    }
    Show(target || isBound ? Kept(_view) : _view);
}

void CameraController::SetOriginalOrthographic(float o) {
    original_orthographicSize = o;
    SetOrthographic(o);
}

void CameraController::SetOrthographic(float o) {
    orthographicsize = o;
    // While there is a target only the stored size changes, not the camera's.
    if (!target) {
        _camera->orthographicSize = o;
    }
}

Vec2 CameraController::Kept(Vec2 view) {
    const Range rangeX = RangeOfX();
    const Range rangeY{boundY.min + height, boundY.max - height};
    Vec2 kept{0};
    for (const int axis : {0, 1}) {
        const Range range = axis == 0 ? rangeX : rangeY;
        // Bounds of 0 to 10 with a half width of 8 give 8 to 2, an inverted range, so the centre
        // rests at 5.
        kept[axis] = range.min > range.max ? (range.min + range.max) / 2 : range.Clamp(view[axis]);
    }
    return kept;
}

void CameraController::Show(Vec2 place) {
    SetPosition(place);
    _shown = place;
}

Range CameraController::RangeOfX() {
    const Vec2 half = _camera->HalfSize();
    width = half.x;
    height = half.y;
    return {boundX.min + width, boundX.max - width};
}

void CameraController::ClaimPanning() {
    if (_panning) {
        _panning->isClaimed = static_cast<bool>(target);
    }
}

void PanCamera::OnStarted() {
    target = {minx + Camera::Main()->HalfSize().x, 0, Position().z};
    SetPosition(target);
}

}  // namespace snug
