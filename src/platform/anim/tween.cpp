/*
 * Moves an object by turning its target points into many short straight steps and using them up
 * frame by frame. MoveAlong builds the steps and stores the callbacks, and Advance, joined to the
 * Move phase, spends each frame's distance on them and then runs the callbacks. An empty _way is
 * the one sign of rest, so Stop only has to clear it.
 */
#include "platform/anim/tween.h"

#include "platform/core/roster.h"

namespace snug {
namespace {

constexpr int kStepsPerLeg = 16;

// A Catmull-Rom curve through the points, without the first.
std::vector<Vec3> CurveThrough(const std::vector<Vec3>& points) {
    std::vector<Vec3> curve;
    for (size_t leg = 0; leg + 1 < points.size(); ++leg) {
        const Vec3 from = points[leg];
        const Vec3 to = points[leg + 1];
        // An end without a neighbour gets a mirrored one. With just two points the bend then
        // cancels the easing, and the steps lie evenly on a straight line.
        const Vec3 before = leg > 0 ? points[leg - 1] : 2.0f * from - to;
        const Vec3 after = leg + 2 < points.size() ? points[leg + 2] : 2.0f * to - from;
        for (int step = 1; step < kStepsPerLeg; ++step) {
            const float t = static_cast<float>(step) / kStepsPerLeg;
            const Vec3 bend = ((to - before) * (1 - t) - (after - from) * t) * (t * (1 - t) / 2);
            curve.push_back(Lerp(from, to, t * t * (3 - 2 * t)) + bend);
        }
        curve.push_back(to);
    }
    return curve;
}

}  // namespace

void Tween::MoveAlong(Object& object, const std::vector<Vec3>& points, float speed,
                      std::function<void()> onComplete, std::function<void()> onStep) {
    std::vector<Vec3> stops = {object.Position()};
    for (const Vec3 point : points) {
        // Points within 0.001 of the last kept stop are dropped. If none is left, the way is the
        // present position alone, so onComplete still comes once Advance has a stride to spend.
        if (Distance(point, stops.back()) > 1e-3f) {
            stops.push_back(point);
        }
    }
    Tween& tween = object.Peek<Tween>() ? *object.Peek<Tween>() : object.Add<Tween>();
    tween._at = stops.front();
    tween._way = stops.size() > 1 ? CurveThrough(stops) : stops;
    std::ranges::reverse(tween._way);
    tween._speed = speed;
    tween._onComplete = std::move(onComplete);
    tween._onStep = std::move(onStep);
}

void Tween::Stop(Object& object) {
    if (Tween* tween = object.Peek<Tween>()) {
        tween->_way.clear();
    }
}

bool Tween::IsMoving(const Object& object) {
    const Tween* tween = object.Peek<Tween>();
    return tween && !tween->_way.empty();
}

void Tween::OnCreated() {
    Roster<Tween, Phase::Move, &Tween::Advance>::Join(*this);
}

void Tween::Advance() {
    if (_way.empty()) {
        return;
    }
    // A stride may cross several steps: 5 units over steps of 2, 2 and 4 pops two and goes a
    // quarter into the third.
    for (float stride = _speed * Time::Delta(); stride > 0 && !_way.empty();) {
        const float distance = Distance(_at, _way.back());
        if (distance > stride) {
            _at = Lerp(_at, _way.back(), stride / distance);
        } else {
            _at = _way.back();
            _way.pop_back();
        }
        stride -= distance;
    }
    SetPosition(_at);
    // Copies, since either may start the next tween.
    const std::function<void()> onStep = _onStep;
    // Settled before onStep runs, as a MoveAlong from there would refill _way and hide that this
    // way has ended.
    const std::function<void()> onComplete = _way.empty() ? _onComplete : nullptr;
    if (onStep) {
        onStep();
    }
    if (onComplete) {
        onComplete();
    }
}

}  // namespace snug
