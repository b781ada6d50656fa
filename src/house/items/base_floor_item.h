#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/player/possessions.h"
#include "game/tables/catalogue_enums.h"
#include "platform/core/object.h"

namespace snug {

class Animator;
class CharController;
class Sprite;
struct Item;

// Hold is pressed but not yet dragged; Busy is sliding back; Active is in use, or running.
SNUG_ENUM(EquipmentState, Idle, Hold, Drag, Busy, Active);

// A seat of an item.
class AnchorPoint final : public Component {
public:
    Ref<CharController> pet;
};

// The footprint of an item, which may not lie on another's.
class ObstructItem final : public Component {
public:
    // The objects of the other footprints that it touches, as of the last fixed step.
    std::vector<Ref<Object>> itemCollides;

    void OnContactBegin(Collider& other) override;
    void OnContactEnd(Collider& other) override;
    // Whether it lies on another footprint where it is now, without waiting for a step.
    bool IsObstructed() const;
};

// An owned item that is placed in the house. The player holds it to drag it about, and pets take
// its seats. The item manager makes it, and calls `Load` at once.
class BaseFloorItem : public Component {
public:
    std::shared_ptr<PlayerItem> playerItem;
    // The one on its own object, if any, and all at or below it.
    Ref<Animator> animator;
    std::vector<Ref<Animator>> animParts;
    ItemType itemType = ItemType::All;
    ToyType toyType = ToyType::None;
    EquipmentState state = EquipmentState::Idle;
    // The share of its size that it loses for each unit further back.
    float scaleFactor = 0.01f;
    Vec3 originalPosition{0};
    Vec2 originalScale{1};
    // Where it was last picked up.
    Vec3 lastPosition{0};
    // Where it may be dragged.
    Range boundX{-270, 52};
    Range boundY{-24, -3};

    // The seats; where a pet walks to before it gets on; and where it is put when it leaves.
    std::vector<Ref<Object>> anchorPoints;
    Ref<Object> startPoint;
    Ref<Object> endPoint;
    std::vector<Ref<AnchorPoint>> points;
    std::vector<Ref<CharController>> pets;
    Ref<ObstructItem> obstructItem;

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    // Scales it and sets its depth by where it stands.
    void OnAfterFrame() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

    virtual void Load(std::shared_ptr<PlayerItem> data);
    // Its row of the catalogue; none before `Load`.
    std::shared_ptr<Item> Row() const;
    // It hangs on the wall; it is part of the building, and never moves.
    bool IsWallItem() const;
    bool IsFixedItem() const;
    // False until a new item has been given its first place.
    bool IsPlaced() const { return IsFixedItem() || playerItem->position != Vec3(0); }

    // --- Use

    // A tap.
    virtual void OnClick() { state = EquipmentState::Idle; }
    virtual void OnActive();
    virtual void DeActive();
    bool IsActive() const { return state == EquipmentState::Active; }

    // --- Seats

    void AddPet(const Ref<CharController>& pet);
    void RemovePet(const Ref<CharController>& pet);
    // The marker of the pet's seat, else of the first free one, else the end point, else the item.
    // A seated pet takes its depth too, and is then drawn inside the item.
    Ref<Object> GetAnchorPoint(const Ref<CharController>& pet) const;
    bool IsPetAnchor(const Ref<CharController>& pet) const;
    // -1 for a pet that is not using it.
    int GetPetIndex(const Ref<CharController>& pet) const;
    // Every seat is taken, or the player is moving it. An item without seats is always busy.
    bool IsBusy() const;
    // Whether it has run out of what it gives, as a bowl does; a pet then has no use for it.
    virtual bool IsEmpty() const { return false; }

    // --- Looks

    void LoadSprite();
    void SetColor(Color c);
    void ResetColor();
    void OnHighlight();
    void OffHighlight();

protected:
    virtual void OnDrag();
    virtual void OffDrag();
    Routine ReturnPosition(Vec3 pos);
    // Does nothing without an animator.
    void Play(std::string_view clip);
    // Stores where it has come to rest in the player's record.
    void SavePosition(Vec3 position);

    // From the item to the pointer during a drag.
    Vec2 dragOffset{0};
    // Where on the screen the pointer was pressed, and the seconds since.
    Vec2 clickPosition{0};
    float dragTime = 0;
    // A factor of its scale.
    float highlight = 1;

private:
    // What its scale and depth were last worked out from, and the count of placement changes just
    // after: while these stand, working them out again would give the same.
    struct Sized {
        Vec2 scale;
        float factor;
        float highlight;
        uint64_t at;
    };

    void CheckCollide();
    bool FindFreeSpot();
    bool TrySpot(Vec3 spot);
    float PointerTravel() const;
    void EndDrag(Vec3 restingPlace);
    void ContinueHold();
    void FollowPointer();
    void ShowArrow();
    void RemoveArrow();
    void SetAnimating(bool isAnimating);
    bool IsObstructed() const;
    size_t PetCount() const;
    Ref<AnchorPoint> SeatOf(const Ref<CharController>& pet) const;

    bool _isLifted = false;
    Ref<Object> _arrow;
    std::vector<Ref<Sprite>> _sprites;
    std::vector<Color> _colors;
    std::optional<Sized> _sized;
};

}  // namespace snug
