#include "game/tables/rows.h"
#include "house/item_manager.h"
#include "house/items/base_floor_item.h"
#include "house/pet/char_controller.h"
#include "house/pet/char_scale.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/nav/agent.h"

namespace snug {
namespace {

constexpr float kBounceSpeed = 25;
constexpr float kBounceGravity = 30;
// Sideways, in the last jump.
constexpr float kLeapSpeed = 15;
constexpr int kSquealChance = 19;

constexpr float kChasePace = 1.5f;
constexpr float kKickReach = 5;
constexpr float kWheelPace = 2;
constexpr float kLongestWaitForRiders = 15;

}  // namespace

// One visit to a toy. It gives its gain bit by bit over `duration`, or in equal `turns`.
struct CharController::ToyPlay {
    ToyType type;
    std::shared_ptr<Item> row;
    float duration;
    int turns;
    float time = 0;

    bool IsOver() const { return time >= duration; }
    std::string State(std::string_view prefix = "Play_") const {
        return std::string(prefix) + EnumName(type);
    }
};

Routine CharController::Toy() {
    const float before = stats.GetValue(StatValueType::Toy);
    ToyPlay play{equipment->toyType, equipment->Row(), UseDuration(StatValueType::Toy),
                 Random::Int(2, 4)};
    co_await PlayWith(play);
    if (equipment) {
        starValue += stats.GetValue(StatValueType::Toy) - before;
        CheckExp();
        JumpOut();
    }
    SetPace(1, 1);
    ShowShadow(true);
    Owner().SetLocalRotation(0);
    co_await Love();
}

Routine CharController::PlayWith(ToyPlay& play) {
    switch (play.type) {
        case ToyType::Jump:
            co_await Bounce(play);
            break;
        case ToyType::Ball:
        case ToyType::Car:
            co_await Chase(play);
            break;
        case ToyType::Wheel:
            PlaySound("Wheel");
            SetPace(kWheelPace, kWheelPace);
            co_await PlayInPlace(play, "Run_L");
            break;
        case ToyType::Slider:
        case ToyType::Circle:
            co_await Slide(play);
            break;
        case ToyType::Spring:
        case ToyType::Swing:
        case ToyType::Dance:
        case ToyType::Fun:
            co_await PlayInPlace(play, play.State());
            break;
        case ToyType::Seesaw:
        case ToyType::Carrier:
        case ToyType::Sprinkler:
        case ToyType::Flying:
            co_await Ride(play);
            break;
        default:
            break;
    }
}

// One frame's worth.
void CharController::Enjoy(ToyPlay& play) {
    play.time += Time::Delta();
    GainShare(play.row->addStat, play.duration > 0 ? Time::Delta() / play.duration : 0);
}

Routine CharController::Bounce(ToyPlay& play) {
    Sit();
    ShowShadow(false);
    dropPosition = Position() + Vec3(0, Random::Real(-1, 1), 0);
    while (IsPlaying() && !play.IsOver()) {
        co_await BounceOnce(play);
    }
    if (IsPlaying()) {
        // The last jump has carried it off the side.
        HopTo({Position().x, charScale->scalePosition.y, Position().z});
        EndInteraction(InteractType::Equipment);
        ShowShadow(true);
        PlaySound("whoosh_swish_med_03");
        co_await DoAnim("Drop");
    }
}

Routine CharController::BounceOnce(ToyPlay& play) {
    PlaceAt(dropPosition);
    SetDirection(Random::Percent(51) ? Direction::R : Direction::L);
    equipment->OnActive();
    if (Random::Percent(kSquealChance)) {
        PlayVoice("Supprised");
    }
    PlaySound("Drag");
    anim->Replay(play.State());
    const Range ground = ItemManager::instance->gardenBoundX;
    for (float speed = kBounceSpeed; IsPlaying() && (speed > 0 || Position().y > dropPosition.y);) {
        speed -= kBounceGravity * Time::Delta();
        const Vec3 at = Position() + Vec3(play.IsOver() ? kLeapSpeed : 0, speed, 0) * Time::Delta();
        PlaceAt({ground.Clamp(at.x), at.y, at.z});
        Enjoy(play);
        co_await EndOfFrame();
    }
}

Routine CharController::Chase(ToyPlay& play) {
    SetPace(kChasePace, kChasePace);
    for (int turn = 0; turn < play.turns && IsPlaying(); ++turn) {
        if (!equipment->IsActive() && Distance(Position(), equipment->Position()) < kKickReach) {
            agent->Stop();
            equipment->OnActive();
            co_await Love();
        }
        if (IsPlaying() && equipment->startPoint) {
            target = equipment->startPoint->Position();
            target.y = ItemManager::instance->gardenBoundY.Clamp(target.y);
            co_await RunToPoint();
        }
        GainShare(play.row->addStat, 1.0f / static_cast<float>(play.turns));
        co_await EndOfFrame();
    }
}

// The pet's clip carries it from the toy's start point to its end point.
Routine CharController::Slide(ToyPlay& play) {
    for (int turn = 0; turn < play.turns && IsPlaying(); ++turn) {
        Sit();
        HopTo(equipment->startPoint->Position());
        SetDirection(Direction::L);
        equipment->OnActive();
        co_await DoAnim(play.State());
        if (!IsPlaying()) {
            break;
        }
        PlaceAt(equipment->endPoint->Position());
        anim->Play("Run_L");
        anim->SetTime(0);
        EndInteraction(InteractType::Equipment);
        GainShare(play.row->addStat, 1.0f / static_cast<float>(play.turns));
        target = equipment->startPoint->Position();
        co_await RunToPoint();
    }
}

Routine CharController::PlayInPlace(ToyPlay& play, std::string state) {
    Sit();
    ShowShadow(false);
    equipment->OnActive();
    while (IsPlaying() && !play.IsOver()) {
        FollowSeat();
        anim->Play(state);
        Enjoy(play);
        co_await NextFrame();
    }
}

// A riding toy only runs while every seat is taken.
Routine CharController::Ride(ToyPlay& play) {
    Sit();
    ShowShadow(play.type == ToyType::Sprinkler);
    while (IsPlaying() && !play.IsOver()) {
        FollowSeat();
        if (equipment->IsBusy()) {
            anim->Play(play.State());
            equipment->OnActive();
        } else if (play.time > kLongestWaitForRiders) {
            OnCall();
        } else {
            anim->Play(play.State("Wait_"));
            equipment->DeActive();
        }
        Enjoy(play);
        co_await NextFrame();
    }
    if (IsPlaying()) {
        JumpOut();
        const Vec2 apart{Random::Real(-2, 2), Random::Real(-1, 1)};
        HopTo(Position() + Vec3(apart, 0));
    }
}

// It turns and mirrors with its seat, and grows and shrinks with a toy that drives about.
void CharController::FollowSeat() {
    const Object& seat = *equipment->GetAnchorPoint(this);
    PlaceAt(seat.Position());
    Owner().SetLocalRotation(seat.Rotation());
    SetDirection(seat.WorldTransform().Determinant() < 0 ? Direction::R : Direction::L);
    charScale->StandAt(equipment->Position());
}

}  // namespace snug
