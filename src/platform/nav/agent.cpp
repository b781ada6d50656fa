/*
 * Walks an object along a list of corners, a stride each frame. SetDestination gets the corners
 * from the NavMap and reverses them, so that Advance can cheaply drop each reached one from the
 * back.
 */
#include "platform/nav/agent.h"

#include "platform/core/registry.h"
#include "platform/core/roster.h"
#include "platform/nav/nav_map.h"

namespace snug {
namespace {

// Less sideways way than this does not turn the agent, so that walkers do not flicker.
constexpr float kLeastTurn = 0.2f;

}  // namespace

SNUG_COMPONENT(Agent, Component, SNUG_FIELDS(maxSpeed));

void Agent::OnCreated() {
    Roster<Agent, Phase::Move, &Agent::Advance>::Join(*this);
}

void Agent::SetDestination(Vec2 destination) {
    _way = NavMap::instance ? NavMap::instance->FindPath(Position(), destination)
                            : std::vector{destination};
    std::ranges::reverse(_way);
}

bool Agent::IsHeadingLeft() const {
    const float degrees = Owner().LocalRotation();
    // A rotation of -270 is the same as 90, so that range counts as left too.
    return (degrees > 0 && degrees < 180) || (degrees > -360 && degrees < -180);
}

void Agent::Advance() {
    if (_way.empty()) {
        return;
    }
    Vec2 at = Position();
    if (const Vec2 heading = _way.back() - at; std::abs(heading.x) > kLeastTurn) {
        // Zero degrees is up: a heading of (-1, 0) gives atan2(1, 0), which is 90.
        Owner().SetLocalRotation(glm::degrees(std::atan2(-heading.x, heading.y)));
    }
    // One stride may pass several corners: with 5 to go and a corner 2 away, 3 are left for the
    // next.
    for (float stride = maxSpeed * Time::Delta(); stride > 0 && !_way.empty();) {
        const float distance = Distance(at, _way.back());
        at = MoveTowards(at, _way.back(), stride);
        if (distance <= stride) {
            _way.pop_back();
        }
        stride -= distance;
    }
    SetPosition(at);
    // Comes last, so that the handler finds the object in place and can start a new walk.
    if (_way.empty() && onArrived) {
        onArrived();
    }
}

}  // namespace snug
