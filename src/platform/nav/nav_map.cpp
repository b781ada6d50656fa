/*
 * Finds ways over a polygon with holes. OnCreated moves the polygons into world space once and
 * derives two things from them: walls, which IsClear tests straight lines against, and corner
 * points, which Search uses as the nodes of its graph. FindPath first brings both ends onto
 * walkable ground, then searches between them. Moving the object later changes neither walls nor
 * corners.
 */
#include "platform/nav/nav_map.h"

#include <limits>

#include "platform/core/registry.h"

namespace snug {
namespace {

// How far paths keep from the walls, so that rounding never puts a walker inside one.
constexpr float kClearance = 0.05f;
constexpr float kFar = std::numeric_limits<float>::max();

// Positive when `b` points to the left of `a`, negative when to the right, zero when they are
// parallel.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

Vec2 LeftOf(Vec2 direction) {
    return glm::normalize(Vec2(-direction.y, direction.x));
}

bool IsAnticlockwise(const NavMap::Polygon& polygon) {
    // Sums up twice the signed area: the square (0,0), (1,0), (1,1), (0,1) gives 2, so it is
    // anticlockwise.
    float area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        area += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    return area > 0;
}

bool Contains(const NavMap::Polygon& polygon, Vec2 point) {
    bool isInside = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % polygon.size()];
        // Counts the edges that a ray towards greater x crosses; an odd count means inside. An
        // edge with both ends at one height fails the first test, so the division is never by
        // zero.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x)) {
            isInside = !isInside;
        }
    }
    return isInside;
}

// Whether `c` and `d` lie on different sides of the line through `a` and `b`.
bool Straddles(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    return (Cross(b - a, c - a) > 0) != (Cross(b - a, d - a) > 0);
}

}  // namespace

SNUG_COMPONENT(NavMap, Component, SNUG_FIELDS(outline, holes));

void NavMap::OnCreated() {
    instance = this;
    AddPolygon(outline, false);
    for (Polygon& hole : holes) {
        AddPolygon(hole, true);
    }
    // Has to wait until all polygons are in world space, as a corner of one may lie in another
    // hole or beyond the outline.
    std::erase_if(_corners, [this](Vec2 corner) { return !IsWalkable(corner); });
}

void NavMap::AddPolygon(Polygon& polygon, bool isHole) {
    const Affine toWorld = Owner().WorldTransform();
    for (Vec2& point : polygon) {
        point = toWorld.Apply(point);
    }
    // Makes the outline anticlockwise and the holes clockwise; the corner test below and the
    // offset in NearestWalkable rely on this.
    if (IsAnticlockwise(polygon) == isHole) {
        std::ranges::reverse(polygon);
    }
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 before = polygon[i];
        const Vec2 corner = polygon[(i + 1) % polygon.size()];
        const Vec2 after = polygon[(i + 2) % polygon.size()];
        _walls.push_back({before, corner});
        // With the ground on the left, a right turn is a corner that juts into it, and a shortest
        // way bends at such corners alone. For a hole's walls from (0,0) to (0,1) to (1,1), the
        // point lands near (-0.07, 1.07), about 0.07 from both walls and so beyond the clearance.
        if (Cross(corner - before, after - corner) < 0) {
            const Vec2 outwards = glm::normalize(LeftOf(corner - before) + LeftOf(after - corner));
            _corners.push_back(corner + outwards * (2 * kClearance));
        }
    }
}

bool NavMap::IsWalkable(Vec2 point) const {
    const auto holdsPoint = [point](const Polygon& hole) { return Contains(hole, point); };
    return Contains(outline, point) && std::ranges::none_of(holes, holdsPoint);
}

Vec2 NavMap::NearestWalkable(Vec2 point) const {
    if (IsWalkable(point)) {
        return point;
    }
    Vec2 nearest = point;
    float least = kFar;
    for (const Wall& wall : _walls) {
        const float length = Distance(wall.from, wall.to);
        const Vec2 along = (wall.to - wall.from) / length;
        // Keeps the spot off the wall's ends: on a wall of length 10, a point level with 12 gets a
        // reach of 9.95.
        const float reach =
            Range{kClearance, length - kClearance}.Clamp(glm::dot(point - wall.from, along));
        const Vec2 spot = wall.from + along * reach + LeftOf(along) * kClearance;
        // A spot beside its own wall may still lie in another hole, hence the second test. If no
        // wall offers a spot, the point comes back unchanged.
        if (Distance(point, spot) < least && IsWalkable(spot)) {
            least = Distance(point, spot);
            nearest = spot;
        }
    }
    return nearest;
}

bool NavMap::IsClear(Vec2 from, Vec2 to) const {
    return std::ranges::none_of(_walls, [=](const Wall& wall) {
        // Both tests are needed: the first alone would also count walls that lie beyond the ends
        // of the way but on its line.
        return Straddles(from, to, wall.from, wall.to) && Straddles(wall.from, wall.to, from, to);
    });
}

std::vector<Vec2> NavMap::FindPath(Vec2 from, Vec2 to) const {
    const Vec2 start = NearestWalkable(from);
    std::vector<Vec2> path = Search(start, NearestWalkable(to));
    // The start is added when the walker must first step onto walkable ground, or when the search
    // got no nearer to the goal. The path thus has at least one point, and an Agent's walk can end
    // in its arrival call.
    if (start != from || path.empty()) {
        path.insert(path.begin(), start);
    }
    return path;
}

// A* over the corners. When the goal is cut off, the way leads to the reached corner nearest to it.
std::vector<Vec2> NavMap::Search(Vec2 from, Vec2 to) const {
    if (IsClear(from, to)) {
        return {to};
    }
    struct Node {
        Vec2 at;
        float cost = kFar;
        const Node* previous = nullptr;
        bool isDone = false;
    };
    std::vector<Node> nodes = {{from, 0}, {to}};
    for (const Vec2 corner : _corners) {
        nodes.push_back({corner});
    }
    const auto estimate = [to](const Node& node) {
        // Finished and unreached nodes both rate kFar, so when the least estimate is kFar, nothing
        // is left to explore.
        return node.isDone || node.cost == kFar ? kFar : node.cost + Distance(node.at, to);
    };
    // Pointers into `nodes` are taken from here on, so no node may be added any more: a growing
    // vector would leave them dangling.
    const Node* nearest = nodes.data();
    while (nearest->at != to) {
        Node& node = *std::ranges::min_element(nodes, {}, estimate);
        if (estimate(node) == kFar) {
            break;
        }
        node.isDone = true;
        // The goal is at distance 0, so it becomes the nearest when its turn comes, which ends the
        // loop.
        nearest = Distance(node.at, to) < Distance(nearest->at, to) ? &node : nearest;
        for (Node& next : nodes) {
            const float cost = node.cost + Distance(node.at, next.at);
            if (!next.isDone && cost < next.cost && IsClear(node.at, next.at)) {
                next.cost = cost;
                next.previous = &node;
            }
        }
    }
    std::vector<Vec2> path;
    // Goes back from the end to the start, which has no previous node and is therefore left out.
    for (; nearest->previous; nearest = nearest->previous) {
        path.insert(path.begin(), nearest->at);
    }
    return path;
}

}  // namespace snug
