/*
 * Sees to one need at a time. DoStatValue lets a sick or injured pet suffer until it recovers; for
 * other needs it looks for a free item, goes there, sits and raises the need frame by frame.
 * Without an item, only Bed and Toilet can be met, on the floor, while other needs bring a short
 * idle. An event may release the item during a wait, so the code tests equipment again afterwards.
 */
#include "game/shell/tarn_manager.h"
#include "game/tables/rows.h"
#include "house/item_manager.h"
#include "house/items/eat_item.h"
#include "house/pet/char_controller.h"
#include "house/pet/char_scale.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/nav/agent.h"

namespace snug {
namespace {

using Need = StatValueType;

// Shares of a need's maximum: where resting on the floor ends, and where an ailment does.
constexpr float kRested = 0.9f;
constexpr float kRecovered = 0.5f;
// Rolls of 0 to 99 above these choose the second way to use the toilet and the bath.
constexpr int kPooRoll = 70;
constexpr int kSoapRoll = 50;
constexpr float kLeastPoo = 20;

const char* StateFor(Need need, int roll) {
    switch (need) {
        case Need::Food:
            return "Eat";
        case Need::Water:
            return "Drink";
        case Need::Toilet:
            return roll > kPooRoll ? "Shit" : "Pee";
        case Need::Bath:
            return roll > kSoapRoll ? "Soap" : "Shower";
        default:
            return "Sleep";
    }
}

}  // namespace

Routine CharController::DoStatValue() {
    const Need need = GetStatValueType(actionType);
    if (need == Need::Health || need == Need::Physic) {
        Routine ailment = need == Need::Health ? Sick() : Injured();
        co_await ailment;
        co_return;
    }
    co_await FindEquipment();
    if (isAbort) {
        co_return;
    }
    Routine use = need == Need::Toy && equipment ? Toy() : UseEquipment(need);
    co_await use;
}

// May end without an item, when the skill is not learned or nothing is free; UseEquipment then
// falls back to the floor or to idling.
Routine CharController::FindEquipment() {
    const std::string need = EnumName(actionType);
    if (!IsLearnSkill(need) || HasItemFor(GetStatValueType(actionType))) {
        co_return;
    }
    const Ref<BaseFloorItem> item = ItemManager::instance->FindFreeRandomItem(need);
    if (!item || !item->startPoint) {
        co_return;
    }
    // Decides whether a run is needed and where a parrot flies; FollowAgent aims a running pet at
    // the item itself.
    target = item->startPoint->Position();
    const Ref<Object> goal = &item->Owner();
    co_await RunToPoint(goal);
    JumpIn(item);
}

// Finding the item gone, full or in the player's hand has the same need dispatched again.
void CharController::JumpIn(const Ref<BaseFloorItem>& item) {
    if (isAbort) {
        return;
    }
    if (!item || item->IsBusy() || (item->state != EquipmentState::Idle && !item->IsActive())) {
        isAbort = true;
        return;
    }
    equipment = item;
    item->AddPet(this);
    HopTo(item->GetAnchorPoint(this)->Position());
}

// On its seat, it is as large as it would be on the floor where the item stands.
void CharController::Sit() {
    BeginInteraction(InteractType::Equipment);
    charScale->StandAt(equipment->Position());
    HopTo(equipment->GetAnchorPoint(this)->Position());
}

// The hop comes before the release, since it reads the item's endPoint, whose y is held within the
// garden. With no item, or off its seat, the pet goes straight to ReleaseEquipment.
void CharController::JumpOut() {
    if (equipment && equipment->endPoint && Interaction() == InteractType::Equipment) {
        const Vec3 end = equipment->endPoint->Position();
        HopTo({end.x, ItemManager::instance->gardenBoundY.Clamp(end.y), end.z});
        charScale->StandAt(Position());
    }
    ReleaseEquipment();
}

bool CharController::HasItemFor(Need need) const {
    return equipment && GetStatValueType(equipment->itemType) == need;
}

Routine CharController::UseEquipment(Need need) {
    // An empty bowl is no better than none, even to a pet that was put down on it.
    if (HasItemFor(need) && equipment->IsEmpty()) {
        // Sitting first gives JumpOut the interaction it needs to hop the pet off to the end
        // point.
        Sit();
        JumpOut();
    }
    const bool hasItem = HasItemFor(need);
    if (!hasItem && need != Need::Bed && need != Need::Toilet) {
        co_await PlayFor("Idle", Random::Real(1, 2));
        co_return;
    }
    if (hasItem) {
        Sit();
        equipment->OnActive();
    }
    // Taps and scoops stand on the right, where they would cover its face.
    if (hasItem && need != Need::Bed) {
        SetDirection(Direction::L);
    }
    const float before = stats.GetValue(need);
    const int roll = Random::Int(0, 100);
    anim->Play(StateFor(need, roll));
    const int sound = PlaySound(EnumName(need));

    Routine gain = hasItem ? GainFromItem(need) : GainOnFloor(need);
    co_await gain;

    TarnManager::instance->EndSound(sound);
    if (need == Need::Toilet) {
        const float relief = std::max(stats.GetValue(need) - before, 0.0f);
        // Poo takes both a roll above 70 and more than 20 points of relief: going from 30 to 80
        // leaves poo of amount 50 on a roll of 85, but pee of 50 on a roll of 40.
        LeaveMess(roll > kPooRoll && relief > kLeastPoo, relief);
    }
    // An abort that went through JumpOut has released the item, so an interrupted use ends here.
    if (!HasItemFor(need)) {
        co_return;
    }
    Gain(equipment->Row()->addStat);
    starValue += stats.GetValue(need) - before;
    CheckExp();
    if (need == Need::Bath) {
        co_await DoAnim("Shake");
    }
    JumpOut();
}

float CharController::UseDuration(Need need) const {
    const float rate = ItemManager::instance->recoverStat.GetValue(need);
    const float wanted = stats.GetMaxValue(need) - stats.GetValue(need);
    // At a rate of 5, an item worth 40 takes 10 / 5 = 2 seconds when the need lacks 10, and 40 / 5
    // = 8 when it lacks 60. Without a rate the result is 0, and the loop in GainFromItem, which
    // divides by it, never starts.
    return rate > 0 ? std::min(equipment->Row()->addStat.GetValue(need), wanted) / rate : 0;
}

void CharController::GainShare(const PetStat& gain, float share) {
    PetStat part;
    part.SetStat(gain, Clamp01(share));
    Gain(part);
}

Routine CharController::GainFromItem(Need need) {
    const std::shared_ptr<Item> row = equipment->Row();
    const Ref<EatItem> bowl = equipment->Get<EatItem>();
    const float duration = UseDuration(need);
    for (float time = 0; time < duration && equipment && !isAbort && !equipment->IsEmpty();
         time += Time::Delta()) {
        const float share = Clamp01(Time::Delta() / duration);
        GainShare(row->addStat, share);
        if (bowl) {
            bowl->Eat(row->addStat.GetValue(need) * share);
        }
        co_await EndOfFrame();
    }
}

Routine CharController::GainOnFloor(Need need) {
    // With 82 of 100 and a rate of 5, two rounds give 87 and 92, and the rest ends, being past 90
    // percent.
    while (stats.GetRatio(need) < kRested && !isAbort) {
        co_await Wait(1);
        stats.AddValue(need, ItemManager::instance->recoverStat.GetValue(need));
    }
}

// The two points are set for a pet that faces left.
void CharController::LeaveMess(bool isPoo, float amount) {
    Vec3 at = (isPoo ? shitPosition : peePosition)->Position();
    if (direction == Direction::R) {
        // Mirrors the point about the pet: with the pet at x = 10, a point at 8 becomes 12.
        at.x = 2 * Position().x - at.x;
    }
    if (isPoo) {
        ItemManager::instance->SpawnShit(at, amount);
    } else {
        ItemManager::instance->SpawnPee(at, amount);
    }
}

Routine CharController::Suffer(Need need, std::string state) {
    JumpOut();
    anim->Play(state);
    // Nothing here raises the need; the loop lasts until it is brought up to half from elsewhere
    // or an abort comes.
    while (stats.GetRatio(need) < kRecovered && !isAbort) {
        co_await EndOfFrame();
    }
}

}  // namespace snug
