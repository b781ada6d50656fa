// Loading, first placement, seats and looks.

#include "house/items/base_floor_item.h"

#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "game/tables/data_holder.h"
#include "house/item_manager.h"
#include "house/pet/char_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/gfx/sprite.h"
#include "platform/physics/collider.h"

namespace snug {
namespace {

// These come on top of the start spot, so an item tries at most 101 places.
constexpr int kPlacementTries = 100;
constexpr int kNoFreeSpotText = 158;
constexpr float kHighlightScale = 1.1f;

// Needs the `itemType` that `Load` sets. The wall test comes first, and whatever no rule names may
// stand anywhere, in the room or the garden.
AreaType AreaOf(const BaseFloorItem& item) {
    using enum ItemType;
    constexpr ItemType kIndoors[] = {Food, Water, Bed, Toilet, Bath, Table};
    if (item.IsWallItem()) {
        return AreaType::Wall;
    }
    if (std::ranges::count(kIndoors, item.itemType) > 0) {
        return AreaType::Room;
    }
    return item.itemType == Fruit ? AreaType::Garden : AreaType::All;
}

}  // namespace

SNUG_COMPONENT(AnchorPoint, Component);
SNUG_COMPONENT(ObstructItem, Component);
SNUG_COMPONENT(BaseFloorItem, Component,
               SNUG_FIELDS(scaleFactor, anchorPoints, startPoint, endPoint, toyType));

// Colliders without a footprint are ignored, and an object that is already listed is not added
// again.
void ObstructItem::OnContactBegin(Collider& other) {
    const Ref<Object> object = &other.Owner();
    if (other.Get<ObstructItem>() && std::ranges::count(itemCollides, object) == 0) {
        itemCollides.push_back(object);
    }
}

void ObstructItem::OnContactEnd(Collider& other) {
    // Entries whose object is gone are dropped in the same pass.
    std::erase_if(itemCollides, [&other](const Ref<Object>& object) {
        return !object || object.Get() == &other.Owner();
    });
}

// `FindFreeSpot` moves the item many times within one call, with no fixed step between, so
// `itemCollides` would be out of date. Each footprint must have a collider beside it.
bool ObstructItem::IsObstructed() const {
    const Ref<Collider> footprint = Get<Collider>();
    return std::ranges::any_of(Scene::FindAll<ObstructItem>(), [&](const Ref<ObstructItem>& other) {
        return other.Get() != this && footprint->Overlaps(*other->Get<Collider>());
    });
}

void BaseFloorItem::OnCreated() {
    animator = Get<Animator>();
    originalPosition = lastPosition = Position();
    // Read before `OnAfterFrame` first changes the scale, as every later size is worked out from
    // this one.
    originalScale = Owner().LocalScale();
    LoadSprite();
    obstructItem = Owner().GetInChildren<ObstructItem>();
    animParts = Owner().GetAllInChildren<Animator>();
    // `points` keeps the order of `anchorPoints`, which is also the order in which free seats are
    // filled.
    for (const Ref<Object>& seat : anchorPoints) {
        points.emplace_back(&seat->Add<AnchorPoint>());
    }
}

// The catalogue must have a row for the item, which `AddItem` checks before it makes one.
void BaseFloorItem::Load(std::shared_ptr<PlayerItem> data) {
    playerItem = std::move(data);
    itemType = Row()->itemType;
    // Parts of the building stay where their template puts them.
    if (IsFixedItem()) {
        return;
    }
    const ItemManager& house = *ItemManager::instance;
    boundX = IsWallItem() ? house.roomBoundX : house.gardenBoundX;
    boundY = IsWallItem() ? house.roomWallBoundY : house.gardenBoundY;
    // At once, so that the new items of the same batch find the old ones where they belong.
    SetPosition(IsPlaced() ? playerItem->position : kOutOfSight);
    // Named with its class, so that this version runs even if a derived class overrides it.
    BaseFloorItem::OnAfterFrame();
}

std::shared_ptr<Item> BaseFloorItem::Row() const {
    return playerItem ? DataHolder::Item(playerItem->itemId) : nullptr;
}

bool BaseFloorItem::IsWallItem() const {
    return itemType == ItemType::MedicineBox || itemType == ItemType::Picture ||
           itemType == ItemType::Clock;
}

bool BaseFloorItem::IsFixedItem() const {
    return itemType == ItemType::Room || itemType == ItemType::Gate;
}

// Only a new item looks for a place; one with a stored position keeps it even if it overlaps
// another.
void BaseFloorItem::OnStarted() {
    if (playerItem && !IsPlaced()) {
        CheckCollide();
    }
    lastPosition = Position();
}

void BaseFloorItem::CheckCollide() {
    if (FindFreeSpot()) {
        // The successful try has left the item standing on the free spot.
        SavePosition(Position());
    } else if (ItemManager::instance->IsVisit()) {
        // In a friend's house only the object goes. The player's own item is unequipped instead,
        // with a message.
        ItemManager::instance->RemoveItem(this);
    } else {
        TarnManager::instance->OnNotificationPopup(kNoFreeSpotText);
        GameManager::instance->UnEquipItem(playerItem->realId);
    }
}

// A start spot that is taken is no failure: the random tries follow. On false the item is left at
// the last spot tried, so the caller has to deal with it.
bool BaseFloorItem::FindFreeSpot() {
    const ItemManager& house = *ItemManager::instance;
    const AreaType area = AreaOf(*this);
    const auto start = std::ranges::find(house.startSpots, playerItem->itemId, &StartSpot::itemId);
    if (start != house.startSpots.end() &&
        TrySpot({start->position, IsWallItem() ? kWallDepth : 0})) {
        return true;
    }
    for (int tries = 0; tries < kPlacementTries; ++tries) {
        if (TrySpot(house.GetRandomPoint(area))) {
            return true;
        }
    }
    return false;
}

bool BaseFloorItem::TrySpot(Vec3 spot) {
    SetPosition(spot);
    // The size depends on y, so it is brought up to date before the test for overlaps.
    BaseFloorItem::OnAfterFrame();
    return !IsObstructed();
}

void BaseFloorItem::SavePosition(Vec3 position) {
    if (!playerItem) {
        return;
    }
    // Once this differs from zero, `IsPlaced` holds and no new place is sought. On a visit it
    // changes in memory only.
    playerItem->position = position;
    if (!ItemManager::instance->IsVisit()) {
        GameManager::instance->SavePlayer();
    }
}

void BaseFloorItem::OnAfterFrame() {
    // Most items stand still most of the time, and a crowded house has many: asked first.
    if ((_sized && _sized->scale == originalScale && _sized->factor == scaleFactor &&
         _sized->highlight == highlight && !Owner().HasMovedSince(_sized->at)) ||
        IsWallItem() || IsFixedItem()) {
        return;
    }
    // Lower on the screen is nearer and larger. With a factor of 0.01, y = -20 gives 1.2 times the
    // original size, or 1.32 times while highlighted.
    const float y = Position().y;
    Owner().SetLocalScale(originalScale * (1 - y * scaleFactor) * highlight);
    Owner().SetZ(FloorDepth(y));
    // The count is read after the two setters, since their own changes would otherwise look like a
    // move in the next frame.
    _sized = {originalScale, scaleFactor, highlight, Object::PlacementChanges()};
}

void BaseFloorItem::OnActive() {
    state = EquipmentState::Active;
    Play("Active");
}

void BaseFloorItem::DeActive() {
    state = EquipmentState::Idle;
    Play("Idle");
}

void BaseFloorItem::Play(std::string_view clip) {
    if (animator) {
        animator->Play(clip);
    }
}

// A pet that finds no free seat is still listed and still counts towards `IsBusy`.
void BaseFloorItem::AddPet(const Ref<CharController>& pet) {
    std::erase(pets, nullptr);
    if (GetPetIndex(pet) >= 0) {
        return;
    }
    pets.push_back(pet);
    if (const Ref<AnchorPoint> freeSeat = SeatOf(nullptr)) {
        freeSeat->pet = pet;
    }
}

void BaseFloorItem::RemovePet(const Ref<CharController>& pet) {
    std::erase(pets, pet);
    if (const Ref<AnchorPoint> seat = SeatOf(pet)) {
        seat->pet = nullptr;
    }
}

// A free seat holds an empty reference, so asking for `nullptr` gives the first free one.
Ref<AnchorPoint> BaseFloorItem::SeatOf(const Ref<CharController>& pet) const {
    const auto seat = std::ranges::find(points, pet, &AnchorPoint::pet);
    return seat == points.end() ? nullptr : *seat;
}

Ref<Object> BaseFloorItem::GetAnchorPoint(const Ref<CharController>& pet) const {
    if (const Ref<AnchorPoint> seat = SeatOf(IsPetAnchor(pet) ? pet : nullptr)) {
        return &seat->Owner();
    }
    return endPoint ? endPoint : &Owner();
}

bool BaseFloorItem::IsPetAnchor(const Ref<CharController>& pet) const {
    // Without the first test, an empty `pet` would match a free seat and pass for seated.
    return pet && SeatOf(pet);
}

// The order of joining, which closes up: when the first of three pets leaves, the third goes from
// 2 to 1.
int BaseFloorItem::GetPetIndex(const Ref<CharController>& pet) const {
    const auto found = std::ranges::find(pets, pet);
    return found == pets.end() ? -1 : static_cast<int>(found - pets.begin());
}

size_t BaseFloorItem::PetCount() const {
    return pets.size() - std::ranges::count(pets, Ref<CharController>());
}

bool BaseFloorItem::IsBusy() const {
    // Without seats this is 0 >= 0, hence busy. Active is not listed, so a running item with a
    // free seat can still be taken.
    return PetCount() >= points.size() || state == EquipmentState::Drag ||
           state == EquipmentState::Busy;
}

// `_colors[i]` belongs to `_sprites[i]`, so both are refilled together. Called while the item is
// tinted, it would take the tint for the original colour.
void BaseFloorItem::LoadSprite() {
    _sprites = Owner().GetAllInChildren<Sprite>();
    _colors.clear();
    for (const Ref<Sprite>& sprite : _sprites) {
        _colors.push_back(sprite->color);
    }
}

void BaseFloorItem::SetColor(Color c) {
    for (const Ref<Sprite>& sprite : _sprites) {
        if (sprite) {
            sprite->color = c;
        }
    }
}

void BaseFloorItem::ResetColor() {
    for (size_t i = 0; i < _sprites.size(); ++i) {
        // A sprite that is gone keeps its slot, so the indexes still match.
        if (_sprites[i]) {
            _sprites[i]->color = _colors[i];
        }
    }
}

// The material changes at once, the size at the next `OnAfterFrame`. Wall and fixed items leave
// that method early and so do not grow.
void BaseFloorItem::OnHighlight() {
    highlight = kHighlightScale;
    SetMaterialBelow(Owner(), ItemManager::instance->highlightMaterial);
}

void BaseFloorItem::OffHighlight() {
    highlight = 1;
    // Gives every sprite below the default material, whatever it had before the highlight.
    SetMaterialBelow(Owner(), ItemManager::instance->defaultMaterial);
}

}  // namespace snug
