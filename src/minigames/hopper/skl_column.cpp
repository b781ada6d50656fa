#include "minigames/hopper/skl_column.h"

#include "minigames/hopper/types.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/physics/physics.h"

namespace snug::Skyleap {
namespace {

// A body that rises slower than this is at rest.
constexpr float kRestingSpeed = 0.01f;

}  // namespace

SNUG_COMPONENT(SKLColumn, Component, SNUG_FIELDS(movingColumn, moveSpeed),
               SNUG_MESSAGES(NoBonus, SetMoveRange));

void SKLColumn::OnStarted() {
    startingHeight = Random::Real(-1, 1);
}

void SKLColumn::OnFrame() {
    if (movingColumn) {
        const auto swing = static_cast<float>(std::sin(startingHeight + moveSpeed * Time::Now()));
        SetPosition(Vec2(Position().x, Lerp(moveRange.min, moveRange.max, (1 + swing) / 2)));
    }
}

void SKLColumn::OnCollisionBegin(Collider& other) {
    Object& character = other.Owner();
    if (character.tag != kPlayerTag || character.Position().y <= Position().y) {
        return;
    }
    character.Send("PlayerLanded");
    if (std::exchange(giveBonus, false)) {
        character.Send("ChangeScore", Ref(&Owner()));
    }
    character.SetParent(&Owner());
}

// A jump too weak to leave the column begins no new contact, and must land all the same.
void SKLColumn::OnCollisionStay(Collider& other) {
    if (other.Owner().Parent() != &Owner() && other.Get<Body>()->velocity.y < kRestingSpeed) {
        OnCollisionBegin(other);
    }
}

}  // namespace snug::Skyleap
