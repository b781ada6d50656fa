/*
 * Carries out what pests share in a visit: the wait at home, the way along a list of points, and
 * the look of the body on it. OnFrame notes lastPosition before the move and FaceWay compares it
 * with the position after, so FaceWay has to run later in the frame.
 */
#include "house/pests/pest.h"

#include "game/manager/game_manager.h"
#include "house/interval.h"
#include "house/item_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"

namespace snug {

SNUG_COMPONENT(Pest, Component, SNUG_FIELDS(maxTimeSpawn, speed, body, initZ, scaleFactor),
               SNUG_MESSAGES(Spawn));

void Pest::OnCreated() {
    col = Owner().GetInChildren<BoxCollider>();
    anim = body->Get<Animator>();
    originalPosition = lastPosition = Position();
    originalScale = Owner().LocalScale();
    Show(false);
}

void Pest::Spawn() {
    time = 0;
    BeginVisit();
}

void Pest::AwaitVisit() {
    if (ItemManager::instance->IsInPlay() && HasElapsed(time, maxTimeSpawn)) {
        Spawn();
    }
}

void Pest::Follow(std::vector<Vec3> points, std::function<void()> onComplete) {
    paths = std::move(points);
    Tween::MoveAlong(Owner(), paths, speed, std::move(onComplete));
    Show(true);
}

void Pest::FaceWay() {
    const Vec3 at = Position();
    if (at.x != lastPosition.x) {
        body->SetMirrored(at.x > lastPosition.x);
    }
    // With the defaults, y = -11 is 5 units below initZ, so the scale is 1 + 5 * 0.02 = 1.1 times
    // the original; above the line it stays at 1.
    Owner().SetLocalScale(originalScale * (1 + std::max(initZ - at.y, 0.0f) * scaleFactor));
}

void Pest::HideAtHome() {
    Show(false);
    SetPosition(originalPosition);
}

void Pest::Show(bool isShown) {
    body->SetActive(isShown);
    col->SetEnabled(isShown);
}

void Pest::PayCoins(int coins, Vec3 offset) {
    ItemManager::instance->SpawnCoin(Position() + offset, coins, &Owner());
    GameManager::instance->AddCoin(coins);
}

}  // namespace snug
