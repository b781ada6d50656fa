#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/links/live_pet.h"
#include "game/tables/catalogue_enums.h"
#include "house/house_area.h"
#include "house/pet/direction.h"
#include "platform/core/template.h"

namespace snug {

class Agent;
class Animator;
class BaseFloorItem;
class CharCollider;
class CharInteract;
class CharScale;
class CharStatus;
class MouseController;
class WorldText;
struct Item;
struct Pet;

// A pet in the house: its needs, its decisions, and a routine for each thing that it can do. An
// agent, which is an object of its own, does the walking, and the pet stays on top of it.
//
// One routine steers the pet at a time. An event sets the next `actionType` and `isAbort`; the
// routine winds up at its next check, and the frame after that starts the new action.
class CharController final : public LivePet {
public:
    std::shared_ptr<Pet> pet;
    std::vector<Skill> skills;
    // Need points gained since the last star.
    float starValue = 0;

    // Of the actions, None is idle and decides anew, and Init waits in a gift box.
    ActionType lastActionType = ActionType::None;
    bool isAbort = false;
    // The item that it is using, and the last one that it was put on.
    Ref<BaseFloorItem> equipment;
    Ref<BaseFloorItem> lastEquipment;
    // The pet that it is teasing.
    Ref<CharController> petTarget;

    Ref<Agent> agent;
    Direction direction = Direction::L;
    Vec3 target{0};
    // Where it lands after being carried or jumping.
    Vec3 dropPosition{0};
    bool isArrived = true;
    bool isMoving = false;

    // One look for each accessory.
    std::vector<Template> skinPrefabs;
    Ref<Object> charObject;
    Ref<Animator> anim;
    Ref<Object> shadow;
    Vec2 originalShadowScale{1};
    Ref<Object> peePosition;
    Ref<Object> shitPosition;
    Ref<WorldText> petNameText;
    // The bubble, and the need that it shows; Xp stands for none.
    Ref<Object> iconStatusObject;
    StatValueType iconStatus = StatValueType::Xp;

    Ref<CharInteract> charInteract;
    Ref<CharScale> charScale;
    Ref<CharCollider> charCollider;
    Ref<CharStatus> charStatus;

    void OnCreated() override;
    void OnFrame() override;
    void OnRemoved() override;

    // --- Loading: `LoadData`, then `LoadPrefab`. A friend's pet neither reads nor saves its needs.

    void LoadData(std::shared_ptr<PlayerPet> data);
    void LoadPrefab();
    void LoadSkill();
    void LoadStat();
    void SaveStat() const;
    void LoadCharObject() override;
    void SetName();

    // --- What the game state asks of it

    InteractType Interaction() const override;
    Vec2 GroundPosition() const override;
    void OnLevelUp() override;
    void ReleaseEquipment() override;
    void Dismiss() override;

    // --- Needs. A need, its action and its kind of item share one name.

    static ActionType GetActionType(StatValueType type);
    static ActionType GetActionType(ItemType type);
    // Xp for what is named after no need.
    static StatValueType GetStatValueType(ActionType type);
    static StatValueType GetStatValueType(ItemType type);
    bool IsActionStatType() const;
    bool IsLearnSkill(std::string_view type) const;
    // Sick or injured.
    bool IsUnwell() const;
    // The same, and shows it.
    bool CheckSick();
    void ResetData() { stats.SetRandomValue(); }
    // Turns a hundred need points into a star and some experience.
    void CheckExp();
    void UseItem(const Item& item);
    void UseItem(const BaseFloorItem& item);
    // Adds an item's effect to the needs. Its Xp is not a need: the Xp stat stays at what the
    // pet's kind is worth, and the Xp is given back for the caller to pay as experience.
    float AddNeeds(const PetStat& gain);
    // The same, paying the Xp to the pet's experience as it mounts up to whole points, and saving
    // the player when it does.
    void Gain(const PetStat& gain);
    float UnpaidExp() const { return _unpaidExp; }

    // --- Events. Each is ignored when the pet is in no state for it.

    void OnHold();
    void OnToy(const Ref<BaseFloorItem>& item);
    void OnCall();
    void OnLove();
    void OnTease(const Ref<CharController>& other);
    void OnTeased();
    void OnSupprised();
    void OnEquipment(StatValueType type);
    void OnGift();
    void OnTable();
    void OnFall();
    void OnStop();
    void OnMouse();
    // Its item is being taken out of the house.
    void OnEquipmentRemoved();
    void OnArrived();

    // --- Moving

    void SetTarget(AreaType type);
    void SetDirection(Direction d);
    void LookToTarget(Vec2 point);
    // Puts the pet and its agent there at once.
    void PlaceAt(Vec3 point);
    void CompleteFly();
    void CompleteDrop();

private:
    // The loop and the hand-over between actions: char_controller.cpp, char_events.cpp
    void Think();
    void DoAction();
    Routine RoutineFor(ActionType action);
    void Abort();
    void Interrupt(ActionType next);
    void CheckAbort();
    bool IsDoing(std::initializer_list<ActionType> actions) const;
    bool CanBeDistracted() const;

    // What it looks like: char_looks.cpp
    void CalculateData();
    void CalculateStatus();
    void CalculateDirection();
    void AdoptSkinPart(Object& part);
    void ShowDirt();

    // The steps that actions are made of, each of which ends early on abort: char_movement.cpp
    Routine DoAnim(std::string state);
    Routine DoForceAnim(std::string state);
    Routine Wait(float seconds);
    Routine PlayFor(std::string state, float seconds);
    Routine PlayUntilAbort(std::string state);
    Routine Speak();
    Routine RunToPoint(Ref<Object> targetObject = nullptr);
    Routine WalkToPoint();
    Routine FollowAgent(std::string state, Ref<Object> targetObject);
    Routine Fly();
    Routine JumpDown(float zSpeed, float ySpeed, float accelerator);
    // As `PlaceAt`, but the look follows in a little leap.
    void HopTo(Vec3 point);
    void SetPace(float speedFactor, float animationSpeed);
    void BeginInteraction(InteractType type);
    // Leaves alone any other that has begun since.
    void EndInteraction(InteractType type);
    void ShowShadow(bool isShown);
    int PlaySound(std::string_view name);
    void PlayVoice(std::string_view kind);
    bool Is(PetType type) const;

    // Seeing to a need: char_needs.cpp
    Routine DoStatValue();
    Routine FindEquipment();
    Routine UseEquipment(StatValueType need);
    Routine GainFromItem(StatValueType need);
    Routine GainOnFloor(StatValueType need);
    Routine Suffer(StatValueType need, std::string state);
    Routine Sick() { return Suffer(StatValueType::Health, "Sick"); }
    Routine Injured() { return Suffer(StatValueType::Physic, "Injured_L"); }
    void JumpIn(const Ref<BaseFloorItem>& item);
    void JumpOut();
    void Sit();
    bool HasItemFor(StatValueType need) const;
    // How long its item takes to fill the need, or to give all that it has.
    float UseDuration(StatValueType need) const;
    void GainShare(const PetStat& gain, float share);
    void LeaveMess(bool isPoo, float amount);

    // Playing with a toy: char_toys.cpp
    struct ToyPlay;
    Routine Toy();
    Routine PlayWith(ToyPlay& play);
    Routine Bounce(ToyPlay& play);
    Routine BounceOnce(ToyPlay& play);
    Routine Chase(ToyPlay& play);
    Routine Slide(ToyPlay& play);
    Routine PlayInPlace(ToyPlay& play, std::string state);
    Routine Ride(ToyPlay& play);
    void Mount();
    void GetOff(const ToyPlay& play);
    // Runs each frame once the toys have moved and their clips have played.
    void FollowSeat();
    void Enjoy(ToyPlay& play);
    bool IsPlaying() const { return equipment && !isAbort; }

    // All else that it does by itself: char_behaviour.cpp
    Routine Patrol();
    Routine PatrolStep();
    Routine Call();
    Routine Love() { return DoAnim("Love"); }
    Routine Happy() { return Love(); }
    Routine Listening() { return DoAnim("Idle_L"); }
    Routine Stop();
    Routine Supprised();
    Routine Fall();
    Routine Tumble(std::string state);
    Routine Mouse();
    Ref<MouseController> GetMouse();
    Routine Tease();
    Routine Teased();
    Routine Gift();
    Routine Table();

    // In the player's hand: char_carry.cpp
    Routine Hold();
    Routine FollowPointer();
    Routine FallToDropPosition(bool landsOnFloor);
    // True when it must land beside the item that it was let go over.
    bool ChooseLanding();
    void CheckEnviroment();

    RoutineHandle _action;
    Ref<MouseController> _mouse;
    // The seat of the toy that it is riding on.
    Ref<Object> _seat;
    bool _isVisited = false;
    // Experience from items that has not yet made a whole point, kept beside the needs.
    float _unpaidExp = 0;
    // Seconds since the needs last decayed.
    float _dataTime = 0;
    Vec3 _statusPlace{0};
    // The mud on its coat, in the order in which it shows; a list for each of the skin's views.
    std::array<std::vector<Ref<Object>>, 3> _dirties;
};

// A marker that pet templates may carry. It does nothing.
class DuplicateCharacter final : public Component {
public:
    int count = 1;
    Ref<Object> petBasic;
    Ref<Object> petTarget;
};

}  // namespace snug
