#pragma once

#include <vector>

#include "platform/core/object.h"

namespace snug {

// The ground that agents may walk on: a polygon with holes, in its object's frame. Agents use the
// scene's one map, and walk straight when there is none.
class NavMap : public Component {
public:
    using Polygon = std::vector<Vec2>;

    static inline Ref<NavMap> instance;

    Polygon outline;
    std::vector<Polygon> holes;

    void OnCreated() override;

    bool IsWalkable(Vec2 point) const;
    Vec2 NearestWalkable(Vec2 point) const;
    // The corners of the shortest way, without the start. It ends as near to `to` as one can get.
    std::vector<Vec2> FindPath(Vec2 from, Vec2 to) const;

private:
    struct Wall {
        Vec2 from;
        Vec2 to;
    };

    void AddPolygon(Polygon& polygon, bool isHole);
    bool IsClear(Vec2 from, Vec2 to) const;
    std::vector<Vec2> Search(Vec2 from, Vec2 to) const;

    // Each has the walkable side on its left.
    std::vector<Wall> _walls;
    // Just clear of the corners that jut into the walkable ground.
    std::vector<Vec2> _corners;
};

}  // namespace snug
