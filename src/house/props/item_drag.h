#pragma once

#include "platform/core/template.h"
#include "platform/widgets/control.h"

namespace snug {

// A prop that the player picks up and carries about.
class ItemDrag : public Component {
public:
    // It follows the pointer; it is gliding or turning back.
    bool isDrag = false;
    bool isBusy = false;

    bool isDragable = true;
    // Glides back when it is let go.
    bool isReturn = false;
    // Keeps its depth while it is carried, rather than coming to the front.
    bool isObstruct = true;
    // Is held where it was touched, rather than by its pivot.
    bool isDragOffset = true;
    // The camera follows it while it is carried.
    bool isCameraControl = false;
    // Cannot be picked up from under the interface.
    bool isIgnoreUI = true;

    Vec3 originalPosition{0};
    float originalRotation = 0;
    // Where it was last picked up.
    Vec3 lastPosition{0};

    void OnCreated() override;
    void OnFrame() override;
    void OnPointerDown() final { StartDrag(); }
    void OnPointerUp() override;

    // As if the player had pressed it, or let it go.
    void StartDrag();
    void EndDrag() { OnPointerUp(); }

    virtual void Return() { Start(ReturnPosition(lastPosition)); }
    void ReturnOriginal() { Start(ReturnPosition(originalPosition)); }

protected:
    virtual Routine ReturnPosition(Vec3 pos);
    Routine ReturnRotation(float rot);

private:
    Vec2 _dragOffset{0};
};

// A part of the interface from which the player pulls a prop out into the house.
class ItemUIDrag final : public Control {
public:
    // Its root has an ItemDrag that does not ignore presses over the interface.
    Template itemPrefab;
    // The prop that was pulled out last.
    Ref<ItemDrag> item;

    void OnHold(Vec2 point, bool isInside) override;
    void OnRelease(bool isInside) override;
    bool KeepsDrag() const override { return true; }

private:
    bool _isPulling = false;
};

}  // namespace snug
