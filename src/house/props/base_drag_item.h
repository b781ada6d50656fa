#pragma once

#include <string>

#include "platform/core/enum.h"
#include "platform/core/object.h"

namespace snug {

class Animator;

// Hit is the moment of landing, and Hited lasts until it is back in its place.
SNUG_ENUM(ItemDragState, None, Drag, Drop, Fall, Hit, Hited, Active, Highlight);

// Something breakable that the player can lift and carry about. Let go, it falls on its ground
// line, which is the floor under it, breaks, and glides back to its place.
class BaseDragItem : public Component {
public:
    ItemDragState state = ItemDragState::None;
    Ref<Animator> anim;
    std::string breakSound;
    bool isDragable = true;
    // It is gliding back.
    bool isBusy = false;
    // It is being held over something that it can be used on; let go there, it becomes Active.
    bool isHighlight = false;

    // From it to the pointer.
    Vec2 dragOffset{0};
    // Seconds since the press.
    float touchTime = 0;
    float fallSpeed = 0;
    Vec3 originalPosition{0};
    float originalRotation = 0;
    Vec2 originalScale{1};
    Vec3 lastPosition{0};

    // Its x and its ground line; and how far above that line it is, may be, and rests.
    Vec3 scalePosition{0};
    float height = 0;
    float maxHeight = 10;
    float minHeight = 0;
    float originalHeight = 0;
    // The furthest back that its ground line can go.
    float depth = -1;
    // The share of its size that it loses for each unit further back, and the size that gives.
    float scaleFactor = 0.01f;
    Vec2 dragScale{1};
    // Stands beside it, not below it.
    Ref<Object> shadow;
    Vec2 originalShadowScale{1};

    void OnStarted() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnPointerDown() override { StartDrag(); }
    void OnPointerUp() override { EndDrag(); }

protected:
    // One frame in each of the states.
    virtual void OnDrag();
    virtual void OnHighlight();
    virtual void OnHit();
    virtual void OnDrop() { state = ItemDragState::Fall; }
    virtual void OnActive() {}
    virtual void OnFall();

    virtual Routine DoAnim(std::string a);
    virtual void StartDrag();
    virtual void EndDrag();
    virtual void OnClick() {}
    Routine ReturnPosition(Vec3 pos);
    Routine ReturnRotation(float rot);

private:
    void FollowPointer(float highest, float z);
    Routine Break();
    void TrackFall();
    void TrackCarry();
    void ShowDepth();
};

}  // namespace snug
