#pragma once

#include <limits>

#include "platform/core/object.h"

namespace snug {

class Camera;
class DragToPan;

// On the house's camera: follows whatever the player carries, and keeps the view within bounds.
// The view has a place of its own in the house, which only the house moves (the player's drag, a
// target, a place set for it); the camera shows that place kept within the bounds for the window's
// size of the moment, so that a change of the window's size and back leaves the view as it was.
class CameraController final : public Component {
public:
    // How quickly it catches up, per second.
    float damping = 2;
    // While there is one, the player's drag does not pan the view.
    Ref<Object> target;
    // Half the view, in units.
    float width = 0;
    float height = 0;
    float original_orthographicSize = 10;
    float orthographicsize = 0;
    // Keeps to the bounds even without a target.
    bool isBound = true;
    Vec2 offset{0};
    Range boundX;
    Range boundY;
    // The share of the view in which a target may move without being followed.
    float screenOffset = 0.7f;

    void OnCreated() override;
    void OnStarted() override;
    void OnAfterFrame() override { ExecuteCamera(); }

    // The house's own place for the view, to keep for the next start, and to start on: shown as
    // near as the bounds let the window of each moment come.
    Vec2 View() const { return _view; }
    void SetView(Vec2 view);

    // Does nothing for none.
    void SetTarget(const Ref<Object>& t);
    // Follows the first pet, if there is one.
    void FindTarget();
    void ExecuteCamera();

    void SetOriginalOrthographic(float o);
    void SetOrthographic(float o);
    void ResetOrthographic() { orthographicsize = original_orthographicSize; }

    bool IsBoundXLeft() { return Position().x < RangeOfX().min + 1; }
    bool IsBoundXRight() { return Position().x > RangeOfX().max - 1; }
    void SetBoundLeft() { SetPosition(Vec2(RangeOfX().min, Position().y)); }
    void SetBoundRight() { SetPosition(Vec2(RangeOfX().max, Position().y)); }

private:
    // Measures the view, and gives where its centre may be.
    Range RangeOfX();
    // The nearest place to `view` that keeps the window's view within the bounds, or the middle
    // of the bounds on an axis where the window sees more than they hold.
    Vec2 Kept(Vec2 view);
    void Show(Vec2 place);
    void ClaimPanning();

    Ref<Camera> _camera;
    Ref<DragToPan> _panning;
    Vec2 _view{0};
    // Where the camera was put last; a camera found elsewhere has been moved by the house.
    Vec2 _shown{std::numeric_limits<float>::quiet_NaN()};
};

// Starts its camera at the left end of a range.
class PanCamera final : public Component {
public:
    float Sensitivity = 1;
    float minx = 0;
    float maxx = 0;
    float miny = 0;
    float maxy = 0;
    Vec3 target{0};

    void OnStarted() override;
};

}  // namespace snug
