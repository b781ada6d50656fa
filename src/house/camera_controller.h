#pragma once

#include "platform/core/object.h"

namespace snug {

class Camera;
class DragToPan;

// On the house's camera: follows whatever the player carries, and keeps the view within bounds.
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
    void ClaimPanning();

    Ref<Camera> _camera;
    Ref<DragToPan> _panning;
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
