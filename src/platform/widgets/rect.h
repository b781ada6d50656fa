#pragma once

#include "platform/core/enum.h"
#include "platform/core/object.h"

namespace snug {

struct FieldSource;

// The point of its parent that an object hangs from, or the sides between which it is stretched.
SNUG_ENUM(Anchor, Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight,
          Stretch, StretchX, StretchY, StretchTop, StretchBottom, StretchLeft, StretchRight);

// Where an anchor lies in a box, from (0, 0) at the lower left to (1, 1).
Vec2 ShareOf(Anchor anchor);

// Written as one number, as [sides, top and bottom], or as [left, top, right, bottom].
struct Margins {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    Vec2 Total() const { return {left + right, top + bottom}; }
    Box Inside(const Box& box) const;
};

void ReadField(const FieldSource& from, Margins& value);

// The box of an interface object. The object's local position is the offset of its pivot from the
// anchor. An interface object without a Rect fills its parent.
class Rect final : public Component {
public:
    Anchor anchor = Anchor::Center;
    // The point that it is placed by and scales about, from (0, 0) at the lower left to (1, 1).
    Vec2 pivot{0.5f};
    // Not used along an axis that is stretched, or fitted by a Layout or a Text.
    Vec2 size{100};
    // Kept free between it and the sides of its parent that it is anchored to.
    Margins margin;
    // Fades it and everything below it.
    float opacity = 1;
    // What is below it can be seen and touched only within it.
    bool clip = false;
    // Its parent's Layout leaves it to its anchor.
    bool floats = false;
    // While it is hidden, rehearsals still lay it out and paint it, so that its pixels are there
    // when it shows: a panel made ahead of its first opening.
    bool isRehearsedHidden = false;

    // As of the last layout, in the object's own space.
    Box Bounds() const { return {-pivot * _laidSize, (1.0f - pivot) * _laidSize}; }
    // The same for any interface object, and the upright box around that on the screen.
    static Box BoundsOf(const Object& object);
    static Box ScreenBoundsOf(const Object& object);

    // The size that it takes in a parent that has this much room.
    Vec2 Measure(Vec2 room) const;
    // Puts it at its anchor within a box of its parent's space, or exactly into one.
    void PlaceWithin(const Box& room);
    void PlaceAt(const Box& place);

    void OnCreated() override { _laidSize = size; }

private:
    Vec2 _laidSize{0};
};

}  // namespace snug
