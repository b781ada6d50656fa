/*
 * Drives a car along a random route and picks its clips by the way it moves. OnActive starts the
 * tween, which calls CompleteSeek at its end, and DeActive calls the same method after stopping
 * the tween, so both ways lead to the idle state. During a drive OnFrame notes the position, and
 * OnAfterFrame compares the new one with it to find the direction.
 */
#include "house/toys/toy_car_item.h"

#include "game/shell/tarn_manager.h"
#include "house/item_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"

namespace snug {
namespace {

constexpr float kDrivingClipSpeed = 2;

}  // namespace

SNUG_COMPONENT(ToyCarItem, ToyItem, SNUG_FIELDS(speed, body));

void ToyCarItem::OnActive() {
    if (IsActive()) {
        return;
    }
    const std::vector<Vec3> places =
        ItemManager::instance->GetRandomPoints(AreaType::All, Random::Int(2, 4));
    paths.resize(places.size());
    // Each stop is drawn independently, so one place can come up twice and another not at all.
    std::ranges::generate(paths, [&places] { return Random::Pick(places); });

    TarnManager::instance->PlaySound3D("Item_Car", false, Position());
    state = EquipmentState::Active;
    animator->speed = kDrivingClipSpeed;
    Tween::MoveAlong(Owner(), paths, speed, [this] { CompleteSeek(); });
    Play("Run_" + EnumName(direction));
}

void ToyCarItem::DeActive() {
    // Without this the tween would go on moving a car that counts as idle.
    Tween::Stop(Owner());
    CompleteSeek();
}

void ToyCarItem::CompleteSeek() {
    // Clears any mirroring left on the picture before the idle clip for `direction` takes over.
    body->SetMirrored(false);
    Play("Idle_" + EnumName(direction));
    state = EquipmentState::Idle;
}

void ToyCarItem::OnFrame() {
    // A drag keeps its starting point, to slide back to.
    if (IsActive()) {
        lastPosition = Position();
    }
    ToyItem::OnFrame();
}

void ToyCarItem::OnAfterFrame() {
    // On a stretch that runs straight up or down x does not change, and the car keeps its last
    // direction.
    if (IsActive() && Position().x != lastPosition.x) {
        direction = Position().x > lastPosition.x ? Direction::R : Direction::L;
        Play("Run_" + EnumName(direction));
    }
    // Its curve swings wide of the route's corners, and must not climb the wall.
    SetPosition(Vec2(boundX.Clamp(Position().x), boundY.Clamp(Position().y)));
    ToyItem::OnAfterFrame();
}

}  // namespace snug
