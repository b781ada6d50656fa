/*
 * Measures the active children, plans a cell for each, and puts their Rects there. Fit and
 * PlaceChildren share the same Plan, so the size that an object asks for agrees with the way its
 * children are placed. Cells are counted downwards from the upper left corner, and PlaceChildren
 * turns them over into the upward y of a box.
 */
#include "platform/widgets/layout.h"

#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(Layout, Component, SNUG_FIELDS(flow, spacing, padding, align, columns, fit));

Vec2 Layout::Fit(Vec2 size) const {
    if (fit) {
        std::vector<Cell> cells;
        const int axis = flow == Flow::Row ? 0 : 1;
        // Only one axis is replaced. The padding is taken off before the children are measured and
        // added again to their extent.
        size[axis] = (Plan(size - padding.Total(), cells) + padding.Total())[axis];
    }
    return size;
}

void Layout::PlaceChildren(const Box& bounds) const {
    const Box room = padding.Inside(bounds);
    std::vector<Cell> cells;
    const Vec2 extent = Plan(room.Size(), cells);
    // The upper left corner of the block. In a room 100 wide, children that take 60 start at 20
    // when centred.
    const Vec2 corner = room.min + (room.Size() - extent) * ShareOf(align) + Vec2(0, extent.y);
    for (const Cell& cell : cells) {
        cell.rect->PlaceAt({corner + Vec2(cell.box.min.x, -cell.box.max.y),
                            corner + Vec2(cell.box.max.x, -cell.box.min.y)});
    }
}

Vec2 Layout::Plan(Vec2 room, std::vector<Cell>& cells) const {
    cells.reserve(Owner().Children().size());
    for (Object* child : Owner().Children()) {
        Rect* rect = child->IsActiveSelf() ? child->Peek<Rect>() : nullptr;
        if (rect && !rect->floats) {
            cells.push_back({rect, {Vec2(0), rect->Measure(room)}});
        }
    }
    if (cells.empty()) {
        return Vec2(0);
    }
    return flow == Flow::Grid ? PlanGrid(room.x, cells) : PlanLine(cells);
}

Vec2 Layout::PlanLine(std::vector<Cell>& cells) const {
    const int along = flow == Flow::Row ? 0 : 1;
    const int across = 1 - along;
    // The plan's y runs downwards, so the vertical share is reversed.
    const Vec2 share{ShareOf(align).x, 1 - ShareOf(align).y};
    Vec2 extent{0};
    for (const Cell& cell : cells) {
        extent[across] = std::max(extent[across], cell.box.max[across]);
    }
    for (Cell& cell : cells) {
        // Until a cell is placed its `min` is 0, so its `max` is its size. In a row, widths of 30
        // and 50 with a spacing of 10 start at 0 and 40.
        const Vec2 size = cell.box.max;
        cell.box.min[along] = extent[along];
        cell.box.min[across] = (extent[across] - size[across]) * share[across];
        cell.box.max = cell.box.min + size;
        extent[along] += size[along] + spacing[along];
    }
    // Takes off the spacing after the last cell: 100 becomes 90 in that row. Plan has already
    // returned if there are no cells.
    extent[along] -= spacing[along];
    return extent;
}

Vec2 Layout::PlanGrid(float width, std::vector<Cell>& cells) const {
    Vec2 largest{1};
    for (const Cell& cell : cells) {
        largest = glm::max(largest, cell.box.max);
    }
    const Vec2 pitch = largest + spacing;
    // The last column needs no spacing after it, so one is added to the width: 320 holds (320 +
    // 10) / 110 = 3 columns of 100.
    const int perRow = columns > 0 ? columns : std::max(1, int((width + spacing.x) / pitch.x));
    const int count = static_cast<int>(cells.size());
    for (int i = 0; i < count; ++i) {
        const Vec2 centre = Vec2(i % perRow, i / perRow) * pitch + largest / 2.0f;
        cells[i].box = Box::Around(centre, cells[i].box.max);
    }
    // Rounds the rows up: 7 cells at 3 to a row take (7 + 2) / 3 = 3 rows.
    return Vec2(std::min(perRow, count), (count + perRow - 1) / perRow) * pitch - spacing;
}

}  // namespace snug
