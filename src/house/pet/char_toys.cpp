/*
 * Plays out one visit of a pet to a toy. Toy() sets up the play and PlayWith() picks a routine by
 * the toy's type, which moves or animates the pet and adds its gain by time or by turns. The loops
 * stop once IsPlaying() turns false, and Toy() then tidies up for all of them. Toys with a seat
 * set _seat through Mount(), and FollowSeat() keeps the pet on it.
 */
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

    // Relies on the order in which ToyType is declared: whatever lies from Seesaw to Flying counts
    // as a ride.
    bool IsRide() const { return type >= ToyType::Seesaw && type <= ToyType::Flying; }
    bool IsOver() const { return time >= duration; }
    std::string State(std::string_view prefix = "Play_") const {
        return std::string(prefix) + EnumName(type);
    }
};

Routine CharController::Toy() {
    // Remembered so that only the rise during this visit goes into starValue: from 40 to 65 adds
    // 25.
    const float before = stats.GetValue(StatValueType::Toy);
    ToyPlay play{equipment->toyType, equipment->Row(), UseDuration(StatValueType::Toy),
                 Random::Int(2, 4)};
    co_await PlayWith(play);
    // Cleared before GetOff() moves the pet, or FollowSeat() would put it back on the seat.
    _seat = nullptr;
    // Tested again because the equipment may have gone during the wait; without it there is
    // nothing to get off and no stars are added.
    if (equipment) {
        GetOff(play);
        starValue += stats.GetValue(StatValueType::Toy) - before;
        CheckExp();
    }
    // From here on the steps run however the play ended, undoing the pace, hidden shadow and
    // rotation that the routines may have left.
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
    // The shares add up to about 1 over the whole duration: a frame of 0.02 s in a play of 10 s
    // gives 0.002. A duration of 0 gives nothing and avoids the division.
    GainShare(play.row->addStat, play.duration > 0 ? Time::Delta() / play.duration : 0);
}

Routine CharController::Bounce(ToyPlay& play) {
    Sit();
    ShowShadow(false);
    // The line that each jump of this visit starts from and falls back to.
    dropPosition = Position() + Vec3(0, Random::Real(-1, 1), 0);
    while (IsPlaying() && !play.IsOver()) {
        co_await BounceOnce(play);
    }
    if (IsPlaying()) {
        // The last jump has carried it off the side.
        const Vec3 end = equipment->endPoint->Position();
        const ItemManager& house = *ItemManager::instance;
        // The larger x is taken so that the hop never pulls the pet back from where its leap has
        // carried it, except to keep it in the garden.
        HopTo({house.gardenBoundX.Clamp(std::max(Position().x, end.x)),
               house.gardenBoundY.Clamp(end.y), end.z});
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
    // The test on speed lets the jump begin, as the pet is still level with dropPosition. At 25 up
    // and 30 of gravity it rises for about 0.83 s to some 10.4 units, and is down after about 1.67
    // s.
    for (float speed = kBounceSpeed; IsPlaying() && (speed > 0 || Position().y > dropPosition.y);) {
        speed -= kBounceGravity * Time::Delta();
        // The sideways leap sets in as soon as the time is up, even in mid-jump, and that jump is
        // still finished.
        const Vec3 at = Position() + Vec3(play.IsOver() ? kLeapSpeed : 0, speed, 0) * Time::Delta();
        PlaceAt({ground.Clamp(at.x), at.y, at.z});
        Enjoy(play);
        co_await EndOfFrame();
    }
}

Routine CharController::Chase(ToyPlay& play) {
    SetPace(kChasePace, kChasePace);
    for (int turn = 0; turn < play.turns && IsPlaying(); ++turn) {
        // A toy that is still active, or is out of reach, is not kicked in this turn; the pet just
        // runs on.
        if (!equipment->IsActive() && Distance(Position(), equipment->Position()) < kKickReach) {
            agent->Stop();
            LookToTarget(equipment->Position());
            equipment->OnActive();
            co_await Love();
        }
        // Love() may have taken a while, so the play is checked again before the equipment is
        // used.
        if (IsPlaying() && equipment->startPoint) {
            target = equipment->startPoint->Position();
            target.y = ItemManager::instance->gardenBoundY.Clamp(target.y);
            co_await RunToPoint();
        }
        // Given for the turn whether or not there was a kick: with 2 turns, each gives half.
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
        // The clip has only shown the way down; this moves the pet itself to the end point, from
        // where it runs back to the start.
        PlaceAt(equipment->endPoint->Position());
        anim->Play("Run_L");
        anim->SetTime(0);
        // CharScale keeps the z and floor point as they are during an Equipment interaction, so
        // that has to end before the pet runs across the floor.
        EndInteraction(InteractType::Equipment);
        GainShare(play.row->addStat, 1.0f / static_cast<float>(play.turns));
        target = equipment->startPoint->Position();
        co_await RunToPoint();
    }
}

Routine CharController::PlayInPlace(ToyPlay& play, std::string state) {
    Mount();
    ShowShadow(false);
    equipment->OnActive();
    anim->Play(state);
    while (IsPlaying() && !play.IsOver()) {
        Enjoy(play);
        co_await NextFrame();
    }
}

// A riding toy only runs while every seat is taken.
Routine CharController::Ride(ToyPlay& play) {
    Mount();
    ShowShadow(play.type == ToyType::Sprinkler);
    while (IsPlaying() && !play.IsOver()) {
        if (equipment->IsBusy()) {
            anim->Play(play.State());
            // Not in every frame, since some toys are heard each time they are started.
            if (!equipment->IsActive()) {
                equipment->OnActive();
            }
        } else if (play.time > kLongestWaitForRiders) {
            OnCall();
        } else {
            anim->Play(play.State("Wait_"));
            equipment->DeActive();
        }
        // Waiting counts as well: it uses up the duration and earns the same gain as riding.
        Enjoy(play);
        co_await NextFrame();
    }
}

void CharController::Mount() {
    Sit();
    _seat = equipment->GetAnchorPoint(this);
}

// Riders scatter a little, so as not to land on one another.
void CharController::GetOff(const ToyPlay& play) {
    JumpOut();
    // An aborted visit skips the scatter, and so do toys that are not rides.
    if (play.IsRide() && !isAbort) {
        const ItemManager& house = *ItemManager::instance;
        const Vec3 at = Position();
        HopTo({house.gardenBoundX.Clamp(at.x + Random::Real(-2, 2)),
               house.gardenBoundY.Clamp(at.y + Random::Real(-1, 1)), at.z});
    }
}

// It turns and mirrors with its seat, and grows and shrinks with a toy that drives about.
void CharController::FollowSeat() {
    if (!_seat || !IsPlaying()) {
        return;
    }
    const Affine seat = _seat->WorldTransform();
    PlaceAt(_seat->Position());
    // The angle of the seat's y axis from upright: (0, 1) gives 0 degrees and (-1, 0) gives 90.
    // Mirroring the seat sideways leaves this axis alone, so the determinant below is needed to
    // notice it.
    Owner().SetLocalRotation(glm::degrees(std::atan2(-seat.y.x, seat.y.y)));
    SetDirection(seat.Determinant() < 0 ? Direction::R : Direction::L);
    CalculateDirection();
    // The toy's position is used and not the seat's, so a seat that swings up does not make the
    // pet smaller.
    charScale->StandAt(equipment->Position());
}

}  // namespace snug
