/*
 * Supplies the steps from which the pet's actions are built: playing clips, waiting, and
 * travelling on foot, in flight or in a jump. On foot the agent leads and the loop waits for
 * isArrived; in the air the agent is moved along with the pet's own path. The interaction type
 * tells who controls the position, so the air loops stop as soon as it changes, for instance when
 * the player grabs the pet.
 */
#include "game/shell/tarn_manager.h"
#include "game/tables/rows.h"
#include "house/item_manager.h"
#include "house/motion.h"
#include "house/pet/char_controller.h"
#include "house/pet/char_interact.h"
#include "house/pet/char_scale.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/nav/agent.h"

namespace snug {
namespace {

// The agent's rotation for each Direction.
constexpr float kFacingDegrees[] = {-90, 180, 90, -180, -40, -140, 40, 140};

constexpr float kCloseEnough = 1;
constexpr float kRetargetSeconds = 1;
constexpr float kWalkPace = 0.4f;

constexpr int kParrotWalkChance = 30;
constexpr float kFlightPace = 5;
constexpr Range kFlightHeight{2, 15};

}  // namespace

void CharController::SetTarget(AreaType type) {
    target = ItemManager::instance->GetRandomPoint(type);
}

void CharController::SetDirection(Direction d) {
    direction = d;
    agent->Owner().SetLocalRotation(kFacingDegrees[static_cast<int>(d)]);
}

void CharController::LookToTarget(Vec2 point) {
    SetDirection(point.x >= Position().x ? Direction::R : Direction::L);
}

void CharController::PlaceAt(Vec3 point) {
    SetPosition(point);
    agent->SetPosition(point);
}

void CharController::HopTo(Vec3 point) {
    charScale->Hop(Position() - point);
    PlaceAt(point);
}

void CharController::SetPace(float speedFactor, float animationSpeed) {
    charScale->speedFactor = speedFactor;
    anim->speed = animationSpeed;
}

// The player's hand has the last word.
void CharController::BeginInteraction(InteractType type) {
    if (Interaction() != InteractType::Drag) {
        charInteract->interactType = type;
    }
}

void CharController::EndInteraction(InteractType type) {
    if (Interaction() == type) {
        charInteract->interactType = InteractType::None;
    }
}

void CharController::ShowShadow(bool isShown) {
    if (shadow) {
        shadow->SetActive(isShown);
    }
}

int CharController::PlaySound(std::string_view name) {
    return TarnManager::instance->PlaySound3D(name, false, Position());
}

void CharController::PlayVoice(std::string_view kind) {
    PlaySound(EnumName(pet->petType).append("_").append(kind));
}

bool CharController::Is(PetType type) const {
    return pet->petType == type;
}

Routine CharController::DoAnim(std::string state) {
    if (!isAbort) {
        anim->Replay(state);
        co_await Wait(anim->Length());
    }
}

Routine CharController::DoForceAnim(std::string state) {
    anim->Replay(state);
    // Waits by Seconds instead of Wait, so an abort does not cut the clip short.
    co_await Seconds(anim->Length());
}

// Looks at the flag once a frame, so an abort ends the wait within a frame. Time counts in whole
// frames: a wait of 1 second at 0.4 a frame ends after the third, at 1.2.
Routine CharController::Wait(float seconds) {
    for (float waited = 0; waited < seconds && !isAbort; waited += Time::Delta()) {
        co_await EndOfFrame();
    }
}

Routine CharController::PlayFor(std::string state, float seconds) {
    if (!isAbort) {
        anim->Play(state);
        co_await Wait(seconds);
    }
}

Routine CharController::PlayUntilAbort(std::string state) {
    return PlayFor(std::move(state), std::numeric_limits<float>::infinity());
}

Routine CharController::Speak() {
    if (!isAbort) {
        PlayVoice("Speak");
        co_await DoAnim("Speak_L");
    }
}

Routine CharController::RunToPoint(Ref<Object> targetObject) {
    agent->Stop();
    if (isAbort || Distance(Position(), target) < kCloseEnough) {
        co_return;
    }
    if (!Is(PetType::Parrot)) {
        co_await FollowAgent("Run_L", targetObject);
    } else if (Random::Percent(kParrotWalkChance)) {
        co_await FollowAgent("Walk_L", nullptr);
    } else {
        co_await Fly();
    }
}

Routine CharController::WalkToPoint() {
    charScale->speedFactor = kWalkPace;
    co_await FollowAgent("Walk_L", nullptr);
    // Reached after an abort too, because FollowAgent then returns normally; the slow pace would
    // otherwise last.
    charScale->speedFactor = 1;
}

Routine CharController::FollowAgent(std::string state, Ref<Object> targetObject) {
    isArrived = false;
    isMoving = true;
    target = targetObject ? targetObject->Position() : target;
    agent->SetDestination(target);
    // OnArrived sets isArrived from outside. A moving target is aimed at anew only after more than
    // a second, not every frame.
    for (float sinceAiming = 0; !isArrived && !isAbort; sinceAiming += Time::Delta()) {
        if (targetObject && sinceAiming > kRetargetSeconds) {
            sinceAiming = 0;
            target = targetObject->Position();
            agent->SetDestination(target);
        }
        anim->Play(state);
        co_await EndOfFrame();
    }
    agent->Stop();
    // Set after an abort as well, since OnFall and OnStop read this flag as standing still.
    isArrived = true;
    isMoving = false;
}

Routine CharController::Fly() {
    const Vec2 from = Position();
    const Vec2 to = target;
    // The arc peaks over the midpoint, at a third of the distance, held between 2 and 15. A flight
    // from (0, 0) to (30, 0) peaks at (15, 10); one of length 60 rises 15, not 20.
    const Vec2 top = (from + to) / 2.0f + Vec2(0, kFlightHeight.Clamp(Distance(from, to) / 3));
    isArrived = false;
    isMoving = true;
    ShowShadow(true);
    BeginInteraction(InteractType::Fly);
    LookToTarget(to);
    anim->Play("Run_L");
    Tween::MoveAlong(Owner(), {Vec3(top, 0), Vec3(to, 0)}, pet->speed * kFlightPace,
                     [this] { CompleteFly(); });

    while (Interaction() == InteractType::Fly && !isAbort) {
        const Vec3 at = Position();
        const bool isSideways = std::abs(to.x - from.x) > 0.1f;
        // The floor lies on the straight line between both ends, by share of x. From (0, 0) to
        // (10, 4), x = 5 gives floor 2, so a pet at y = 6 has height 4. A nearly vertical flight
        // keeps from.y, which avoids dividing by almost zero.
        const float floorY = Lerp(from.y, to.y, isSideways ? (at.x - from.x) / (to.x - from.x) : 0);
        agent->SetPosition(at);
        charScale->scalePosition = {at.x, floorY, at.z};
        charScale->height = at.y - floorY;
        co_await EndOfFrame();
    }
    Tween::Stop(Owner());
    // Still Fly means that an abort broke the loop, so the pet lands on the floor beneath it.
    // After a grab, the hand keeps the position.
    if (Interaction() == InteractType::Fly) {
        HopTo(charScale->scalePosition);
        CompleteFly();
    }
}

void CharController::CompleteFly() {
    agent->SetPosition(Position());
    isArrived = true;
    isMoving = false;
    EndInteraction(InteractType::Fly);
}

void CharController::CompleteDrop() {
    EndInteraction(InteractType::Drop);
}

Routine CharController::JumpDown(float zSpeed, float ySpeed, float accelerator) {
    anim->Play("Hold");
    BeginInteraction(InteractType::Jump);
    TarnManager::instance->PlaySound("Drag");
    Vec3& floor = charScale->scalePosition;
    float& height = charScale->height;
    floor = agent->Position();
    height = 0;
    while (Interaction() == InteractType::Jump && !isAbort && height >= 0) {
        // A positive ySpeed rises first. With 10 and an accelerator of 20, the peak comes at 0.5
        // seconds and the floor again at about 1, as long as the fall stays under kFastestFall.
        ySpeed = std::max(ySpeed - accelerator * Time::Delta(), -kFastestFall);
        floor.y += zSpeed * Time::Delta();
        height += ySpeed * Time::Delta();
        // The last step may take height below zero; the agent is kept from sinking under the
        // floor.
        agent->SetPosition(Vec2(floor.x, floor.y + std::max(height, 0.0f)));
        co_await EndOfFrame();
    }
    if (Interaction() == InteractType::Jump) {
        HopTo(floor);
        EndInteraction(InteractType::Jump);
    }
    co_await DoAnim("Drop");
}

}  // namespace snug
