#pragma once

#include <vector>

#include "platform/widgets/rect.h"

namespace snug {

SNUG_ENUM(Flow, Row, Column, Grid);

// Places its object's active children one after another, each at the size of its Rect. A child that
// is stretched across the flow fills the row's height or the column's width.
class Layout final : public Component {
public:
    Flow flow = Flow::Column;
    Vec2 spacing{0};
    Margins padding;
    // Where the children gather when there is room to spare.
    Anchor align = Anchor::Center;
    // Of a grid; 0 is as many as there is room for.
    int columns = 0;
    // The object's Rect grows with the children: a row in width, the others in height.
    bool fit = false;

    // The size of its Rect, given the size that it would have without `fit`.
    Vec2 Fit(Vec2 size) const;
    void PlaceChildren(const Box& bounds) const;

private:
    // Where a child goes, counted from the upper left corner of all the children.
    struct Cell {
        Rect* rect;
        Box box;
    };

    // Fills `cells`, and returns the room that they take together.
    Vec2 Plan(Vec2 room, std::vector<Cell>& cells) const;
    Vec2 PlanLine(std::vector<Cell>& cells) const;
    Vec2 PlanGrid(float width, std::vector<Cell>& cells) const;
};

}  // namespace snug
