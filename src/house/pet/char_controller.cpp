/*
 * Decides what a pet does and keeps its needs, experience and saved state. Once an action has
 * ended, OnFrame calls CheckAbort, then Think if no action is set, then DoAction, which starts the
 * routine for actionType. Whoever wants a certain action next sets actionType together with
 * isAbort; without isAbort the finished action's type is cleared and the needs decide. LoadData
 * has to run before LoadPrefab, which reads the pet's speed, and OnFrame does nothing until
 * LoadPrefab has made the agent.
 */
#include "house/pet/char_controller.h"

#include <algorithm>
#include <cmath>

#include "game/manager/game_manager.h"
#include "game/tables/data_holder.h"
#include "house/interval.h"
#include "house/item_manager.h"
#include "house/items/base_floor_item.h"
#include "house/pet/char_collider.h"
#include "house/pet/char_interact.h"
#include "house/pet/char_scale.h"
#include "house/pet/need_levels.h"
#include "house/walker.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/roster.h"
#include "platform/core/runtime.h"
#include "platform/io/save_store.h"

namespace snug {
namespace {

constexpr float kStatStepSeconds = 1;
constexpr float kPointsPerStar = 100;
constexpr float kMedicineEffectSeconds = 10;

// In a hundred decisions.
constexpr int kUrgentNeedChance = 79;
constexpr int kLowNeedChance = 29;

int LevelToLearn(StatValueType need) {
    switch (need) {
        case StatValueType::Toilet:
            return 5;
        case StatValueType::Bed:
            return 10;
        case StatValueType::Bath:
            return 15;
        default:
            // The lowest int is below any level, so needs without a case count as learnt from the
            // start.
            return std::numeric_limits<int>::min();
    }
}

std::string StatKey(const PlayerPet& pet) {
    // The key uses realId, while iD picks the row in the pet table. A realId of 7 gives "Pet7",
    // and "Pet7UnpaidExp" for the experience.
    return "Pet" + std::to_string(pet.realId);
}

std::string UnpaidExpKey(const PlayerPet& pet) {
    return StatKey(pet) + "UnpaidExp";
}

}  // namespace

SNUG_COMPONENT(CharController, Component, SNUG_FIELDS(skinPrefabs));
SNUG_COMPONENT(DuplicateCharacter, Component, SNUG_FIELDS(count, petBasic, petTarget));

void CharController::OnCreated() {
    charInteract = Get<CharInteract>();
    charScale = Get<CharScale>();
    charCollider = Owner().GetInChildren<CharCollider>();
    peePosition = Owner().Find("PeePosition");
    shitPosition = Owner().Find("BooPosition");
    iconStatusObject = Owner().Find("Status");
    // Reads through the child at once, so the template must have one named Status.
    _statusPlace = iconStatusObject->LocalPosition();
    Roster<CharController, Phase::Layout, &CharController::FollowSeat>::Join(*this);
}

void CharController::OnFrame() {
    if (!agent) {
        return;
    }
    // Init holds the pet back: no action is chosen or started until something else sets
    // actionType.
    if (!_action.IsRunning() && actionType != ActionType::Init) {
        CheckAbort();
        if (actionType == ActionType::None) {
            Think();
        }
        DoAction();
    }
    CalculateDirection();
    // During Fly the position is left alone, since copying the agent's would pull the pet out of
    // its flight.
    if (charInteract->interactType != InteractType::Fly) {
        SetPosition(agent->Position());
    }
    if (HasElapsed(_dataTime, kStatStepSeconds)) {
        CalculateData();
        CalculateStatus();
        SaveStat();
    }
}

void CharController::OnRemoved() {
    if (agent) {
        // The agent has an owner of its own, so it is removed here together with the pet.
        agent->Owner().Remove();
    }
}

void CharController::LoadData(std::shared_ptr<PlayerPet> data) {
    playerPet = std::move(data);
    pet = DataHolder::Pet(playerPet->iD);
    // Set before LoadStat, which uses it to leave the save alone. On a visit the stats start fresh
    // and SaveStat writes nothing.
    _isVisited = GameManager::instance->isGuest;
    LoadSkill();
    LoadStat();
}

void CharController::LoadPrefab() {
    LoadCharObject();
    agent = MakeAgentFor(*this, pet->speed);
    SetDirection(Direction::R);
}

void CharController::LoadSkill() {
    skills.clear();
    for (const StatValueType need : EnumValues<StatValueType>()) {
        skills.push_back({.type = need, .isLearn = playerPet->level >= LevelToLearn(need)});
    }
}

void CharController::LoadStat() {
    const std::optional<PetStat> saved =
        _isVisited ? std::nullopt : SaveStore::Get().Load<PetStat>(StatKey(*playerPet));
    // A save with a different number of stats is dropped as a whole, and Init fills the table
    // instead.
    if (saved && saved->stats.size() == stats.stats.size()) {
        stats = *saved;
    } else {
        stats.Init();
    }
    // Done after either branch, so it replaces a saved Xp too. This entry holds the pet's worth,
    // rareType + 1, and not a need that runs down; CheckExp pays it plus one as experience for
    // each star.
    stats.SetValue(StatValueType::Xp, static_cast<float>(pet->rareType) + 1);
    _unpaidExp = _isVisited ? 0 : SaveStore::Get().Load(UnpaidExpKey(*playerPet), 0.0f);
}

void CharController::SaveStat() const {
    if (!_isVisited) {
        SaveStore::Get().Save(StatKey(*playerPet), stats);
        SaveStore::Get().Save(UnpaidExpKey(*playerPet), _unpaidExp);
    }
}

InteractType CharController::Interaction() const {
    return charInteract->interactType;
}

Vec2 CharController::GroundPosition() const {
    return charScale->scalePosition;
}

void CharController::OnLevelUp() {
    SetName();
    // Learning depends on the level alone, so the list is built again after each rise.
    LoadSkill();
}

void CharController::ReleaseEquipment() {
    // Empties the field before calling the item, so that code reached from RemovePet or DeActive
    // finds the pet already without equipment.
    if (const Ref<BaseFloorItem> item = std::exchange(equipment, nullptr)) {
        item->RemovePet(this);
        item->DeActive();
    }
    EndInteraction(InteractType::Equipment);
}

void CharController::Dismiss() {
    ReleaseEquipment();
    charCollider->OffAllItem();
    // Does the camera reset that Hold makes after its fall, for a pet that goes while it is being
    // carried.
    if (actionType == ActionType::Hold && ItemManager::instance) {
        ItemManager::instance->ResetCameraTarget();
    }
    OnRemoved();
    Owner().Remove();
}

ActionType CharController::GetActionType(StatValueType type) {
    // The enums are linked by the names of their values. Renaming a value in just one of them
    // still compiles, but its lookup then falls back to None.
    return SameNamed<ActionType>(type).value_or(ActionType::None);
}

ActionType CharController::GetActionType(ItemType type) {
    return SameNamed<ActionType>(type).value_or(ActionType::None);
}

StatValueType CharController::GetStatValueType(ActionType type) {
    // Xp stands for no need at all here, and IsActionStatType relies on that.
    return SameNamed<StatValueType>(type).value_or(StatValueType::Xp);
}

StatValueType CharController::GetStatValueType(ItemType type) {
    return SameNamed<StatValueType>(type).value_or(StatValueType::Xp);
}

bool CharController::IsActionStatType() const {
    return GetStatValueType(actionType) != StatValueType::Xp;
}

bool CharController::IsLearnSkill(std::string_view type) const {
    return std::ranges::any_of(skills, [type](const Skill& skill) {
        return skill.isLearn && EnumName(skill.type) == type;
    });
}

bool CharController::IsUnwell() const {
    return stats.GetRatio(StatValueType::Health) < kUrgentNeed ||
           stats.GetRatio(StatValueType::Physic) < kUrgentNeed;
}

void CharController::CheckExp() {
    // Exactly 100 points give no star yet. With 130 a star is made and 30 are kept; one call makes
    // one star at most, so 250 points take two calls.
    if (starValue <= kPointsPerStar) {
        return;
    }
    starValue -= kPointsPerStar;
    // On a visit the points are used up, but no star appears and nothing is paid.
    if (_isVisited) {
        return;
    }
    // On the floor below it, or the star of a bath would be lost inside the tub.
    ItemManager::instance->SpawnStar({Position().x, GroundPosition().y, 0}, 1);
    // Before the achievement is logged, since that is what saves the player.
    playerPet->AddExp(static_cast<int>(stats.GetValue(StatValueType::Xp) + 1));
    GameManager::instance->LogAchivement(AchivementType::Do_Action, lastActionType);
}

void CharController::UseItem(const Item& item) {
    AddNeeds(item.addStat);
    // The two amounts are added before the cast cuts off the fraction: 1.5 and 1.7 give 3, where
    // casting each would give 2.
    playerPet->exp += static_cast<int>(item.addStat.GetValue(StatValueType::Xp) +
                                       pet->addStats.GetValue(StatValueType::Xp));
}

float CharController::AddNeeds(const PetStat& gain) {
    // A gain may have an Xp entry of its own, which AddStat would mix into the pet's worth. The
    // worth is therefore put back, and the entry is returned for the caller to pay out, or 0 if
    // there is none.
    const float worth = stats.GetValue(StatValueType::Xp);
    stats.AddStat(gain);
    stats.SetValue(StatValueType::Xp, worth);
    const auto xp = std::ranges::find(gain.stats, StatValueType::Xp, &Stat::statValueType);
    return xp == gain.stats.end() ? 0 : xp->value;
}

void CharController::Gain(const PetStat& gain) {
    // Collects fractions until they make a whole point. Three gains of 0.4 come to 1.2: one point
    // is paid and 0.2 waits, kept across sessions by SaveStat.
    _unpaidExp += AddNeeds(gain);
    const float whole = std::floor(_unpaidExp);
    if (whole >= 1) {
        _unpaidExp -= whole;
        if (!_isVisited) {
            playerPet->AddExp(static_cast<int>(whole));
            GameManager::instance->SavePlayer();
        }
    }
}

void CharController::UseItem(const BaseFloorItem& item) {
    // The local shared_ptr keeps the row alive while it is used below.
    const std::shared_ptr<Item> row = item.Row();
    UseItem(*row);
    if (row->addStat.GetValue(StatValueType::Health) > 0) {
        ItemManager::instance->SpawnPillEffect(*this, kMedicineEffectSeconds);
        GameManager::instance->LogAchivement(AchivementType::Do_Action, ActionType::Health);
    }
    if (row->addStat.GetValue(StatValueType::Physic) > 0) {
        ItemManager::instance->SpawnBandageEffect(*this, kMedicineEffectSeconds);
        GameManager::instance->LogAchivement(AchivementType::Do_Action, ActionType::Physic);
    }
}

// Xp is always low and has no action, so most decisions end in nothing and are made again.
void CharController::Think() {
    // While the player is busy with the pet, actionType stays None, so DoAction only stops the
    // agent and the question comes up again next frame.
    if (charInteract->interactType != InteractType::None) {
        return;
    }
    // The first need taken wins, so the order of the enum is the order of priority.
    for (const StatValueType need : EnumValues<StatValueType>()) {
        const float ratio = stats.GetRatio(need);
        const bool isAilment = need == StatValueType::Health || need == StatValueType::Physic;
        // An urgent ailment is taken whenever its turn comes, other urgent needs in 79 of 100
        // tries. A need that is merely low must have been learnt, and is then taken in 29 of 100.
        const bool isTaken = ratio < kUrgentNeed
                                 ? isAilment || Random::Percent(kUrgentNeedChance)
                                 : ratio < kLowNeed && IsLearnSkill(EnumName(need)) &&
                                       Random::Percent(kLowNeedChance);
        if (isTaken) {
            actionType = GetActionType(need);
            return;
        }
    }
    actionType = Random::Int(1, 100) <= 20 ? ActionType::OnCall : ActionType::Patrol;
}

void CharController::DoAction() {
    agent->Stop();
    // Has to be cleared before Start, because the routines test it and would give up at once.
    isAbort = false;
    lastActionType = actionType;
    if (actionType != ActionType::None) {
        _action = Start(RoutineFor(actionType));
    }
}

Routine CharController::RoutineFor(ActionType action) {
    using Action = Routine (CharController::*)();
    static constexpr std::pair<ActionType, Action> kActions[] = {
        {ActionType::Hold, &CharController::Hold},
        {ActionType::Mouse, &CharController::Mouse},
        {ActionType::Patrol, &CharController::Patrol},
        {ActionType::Happy, &CharController::Happy},
        {ActionType::OnTable, &CharController::Table},
        {ActionType::Fall, &CharController::Fall},
        {ActionType::Supprised, &CharController::Supprised},
        {ActionType::Stop, &CharController::Stop},
        {ActionType::OnCall, &CharController::Call},
        {ActionType::OnGift, &CharController::Gift},
        {ActionType::Tease, &CharController::Tease},
        {ActionType::Teased, &CharController::Teased},
        {ActionType::Love, &CharController::Love}};
    for (const auto& [type, routine] : kActions) {
        if (type == action) {
            return (this->*routine)();
        }
    }
    // Actions without a row above are taken for needs, so a new action of another kind needs its
    // own row.
    return DoStatValue();
}

// Runs between any two actions, however the first ended, so that nothing of it lingers.
void CharController::CheckAbort() {
    // An action that ended by itself leaves nothing to follow, so the type is cleared and Think
    // gets its turn. After an abort the type is the new request and must survive.
    if (!isAbort) {
        actionType = ActionType::None;
        JumpOut();
    }
    if (lastActionType == ActionType::None) {
        return;
    }
    isMoving = false;
    isArrived = true;
    SetPace(1, 1);
    ShowShadow(true);
    Owner().SetLocalRotation(0);
    // Equipment is left out on purpose of this list: a pet that has just landed on an item must
    // stay on it for the next action, and ReleaseEquipment ends that one.
    for (const InteractType type : {InteractType::Touch, InteractType::Jump, InteractType::Fly}) {
        EndInteraction(type);
    }
}

}  // namespace snug
