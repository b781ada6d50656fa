// The areas of the house.

#include "house/item_manager.h"
#include "platform/core/random.h"

namespace snug {
namespace {

// Kept free at each end of a horizontal range, so the room's -50 to 80 is used from -40 to 70.
constexpr float kSideMargin = 10;

constexpr float kPatrolReachX = 30;
constexpr int kPatrolReachY = 10;
constexpr float kPatrolMarginY = 3;
// Bounds the search: from a start far outside the band, no try could ever succeed.
constexpr int kPatrolTries = 100;

// The two margins together must be smaller than the range, or its minimum ends up above its
// maximum.
Range Inset(Range range, float fromMin, float fromMax) {
    return {range.min + fromMin, range.max - fromMax};
}

Range AwayFromSides(Range x) {
    return Inset(x, kSideMargin, kSideMargin);
}

Vec3 PointIn(Range x, Range y, float z = 0) {
    return {Random::Real(x), Random::Real(y), z};
}

}  // namespace

Vec3 ItemManager::GetRandomPoint(AreaType type) const {
    switch (type) {
        case AreaType::Room:
            return PointIn(AwayFromSides(roomBoundX), Inset(roomBoundY, 10, 5));
        case AreaType::Garden:
            // The part to the left of the room: by default -270 to -50, which the margins narrow
            // to -260 to -60.
            return PointIn(AwayFromSides({gardenBoundX.min, roomBoundX.min}),
                           Inset(gardenBoundY, 5, 0));
        case AreaType::All:
            return PointIn(AwayFromSides(gardenBoundX), Inset(gardenBoundY, 5, 0));
        case AreaType::Camera:
            return PointIn(cameraBoundX, cameraBoundY);
        case AreaType::Fly:
            // Shifts the floor band up without narrowing it: -26 to 0 becomes -11 to 15.
            return PointIn(roomBoundX, {roomBoundY.min + 15, roomBoundY.max + 15});
        case AreaType::Wall:
            // The margins leave a thin strip, as 3 to 30 becomes 18 to 20. Only wall points get a
            // depth here.
            return PointIn(AwayFromSides(roomBoundX), Inset(roomWallBoundY, 15, 10), kWallDepth);
        case AreaType::GardenRight:
            return PointIn(AwayFromSides({roomBoundX.max, gardenBoundX.max}),
                           Inset(gardenBoundY, 5, 2));
        default:
            return Vec3(0);
    }
}

std::vector<Vec3> ItemManager::GetRandomPoints(AreaType type, int n) const {
    std::vector<Vec3> points;
    for (int i = 0; i < n; ++i) {
        points.push_back(GetRandomPoint(type));
    }
    return points;
}

// Tests the full areas, without the margins of `GetRandomPoint`: x = -48 counts as in the room,
// though no random room point lies there.
bool ItemManager::IsInBound(AreaType type, Vec2 pos) const {
    const auto isIn = [pos](Range x, Range y) { return x.Contains(pos.x) && y.Contains(pos.y); };
    switch (type) {
        case AreaType::Room:
            return isIn(roomBoundX, roomBoundY);
        case AreaType::Garden:
            return isIn({gardenBoundX.min, roomBoundX.min}, gardenBoundY);
        case AreaType::All:
        case AreaType::Fly:
            return isIn(gardenBoundX, gardenBoundY);
        case AreaType::Camera:
            return isIn(cameraBoundX, cameraBoundY);
        case AreaType::Wall:
            return isIn(roomBoundX, roomWallBoundY);
        case AreaType::GardenRight:
            return isIn({roomBoundX.max, gardenBoundX.max}, gardenBoundY);
        default:
            return true;
    }
}

// Draws offsets around `pos` until one lands in the band, which by default is x from -260 to 140
// and y from -23 to -3.
Vec3 ItemManager::GetPatrolPoint(Vec3 pos) const {
    const Range bandX = AwayFromSides(gardenBoundX);
    const Range bandY = Inset(gardenBoundY, kPatrolMarginY, kPatrolMarginY);
    for (int tries = 0; tries < kPatrolTries; ++tries) {
        const float x = pos.x + Random::Real(-kPatrolReachX, kPatrolReachX);
        const float y = pos.y + static_cast<float>(Random::Int(-kPatrolReachY, kPatrolReachY));
        if (bandX.Contains(x) && bandY.Contains(y)) {
            return {x, y, pos.z};
        }
    }
    // No try fitted. From x = 200 even the longest step left ends at 170, so the point is pulled
    // to 140. The depth stays the caller's.
    return {bandX.Clamp(pos.x), bandY.Clamp(pos.y), pos.z};
}

}  // namespace snug
