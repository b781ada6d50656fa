/*
 * Sends the mouse from its home to a bowl, lets it eat, and runs it about the room and home again.
 * Follow's callbacks lead from Seek to Eat and from Run to Idle, while Nibble ends the meal. A tap
 * or the touch of a pet cuts Seek or Eat short.
 */
#include "house/pests/mouse_controller.h"

#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "house/item_manager.h"
#include "house/items/eat_item.h"
#include "house/tags.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/physics/collider.h"

namespace snug {
namespace {

constexpr float kBowlReach = 2;
constexpr float kFoodEachFrame = 0.3f;
constexpr int kFewestLaps = 3;
constexpr int kMostLaps = 9;
constexpr int kShortestRest = 60;
constexpr int kLongestRest = 120;
constexpr Vec3 kCoinOffset{0, 2, -1};

}  // namespace

SNUG_COMPONENT(MouseController, Pest, SNUG_FIELDS(shitPrefab), SNUG_MESSAGES(OnActive));

void MouseController::OnAfterFrame() {
    if (state == MouseState::Idle) {
        AwaitVisit();
        return;
    }
    if (state == MouseState::Eat) {
        Nibble();
    } else {
        FaceWay();
    }
    // Its curve swings wide of the way's corners, and must not climb the wall.
    const float y = ItemManager::instance->roomBoundY.Clamp(Position().y);
    // The depth is worked out from the clamped height, so that the two agree.
    SetPosition(Vec3(Position().x, y, FloorDepth(y)));
}

Ref<EatItem> MouseController::GetFoodItem() {
    // The bowl is kept from one visit to the next and chosen anew once it has gone. The result is
    // null if no food item is found.
    if (!foodItem) {
        const Ref<BaseFloorItem> bowl = ItemManager::instance->GetRandomItem(ItemType::Food);
        foodItem = bowl ? bowl->Get<EatItem>() : nullptr;
    }
    return foodItem;
}

void MouseController::Seek() {
    // Without a bowl the state is left as it is, and the mouse does not set out.
    if (!GetFoodItem()) {
        return;
    }
    state = MouseState::Seek;
    const Vec3 detour = ItemManager::instance->GetRandomPoint(AreaType::Room);
    Follow({originalPosition, detour, foodItem->Position()}, [this] { CompleteSeek(); });
    anim->Play("Run");
}

void MouseController::CompleteSeek() {
    state = MouseState::Eat;
    // FaceWay does not run during Eat, so the mirroring set here lasts for the meal.
    body->SetMirrored(false);
    anim->Play("Eat");
}

void MouseController::Nibble() {
    const Ref<EatItem> bowl = GetFoodItem();
    // The bowl may have been emptied, removed or dragged 2 units away since the mouse set out.
    if (!bowl || !bowl->CanEat() || Distance(Position(), bowl->Position()) >= kBowlReach) {
        Run();
    } else if (Time::Delta() > 0) {
        // This is an amount for each frame, not each second: 99 of food lasts about 330 frames.
        // While time stands still nothing is eaten.
        bowl->Eat(kFoodEachFrame);
    }
}

void MouseController::Run() {
    state = MouseState::Run;
    const int laps = Random::Int(kFewestLaps, kMostLaps + 1);
    std::vector<Vec3> way = ItemManager::instance->GetRandomPoints(AreaType::Room, laps);
    // Home is added as the last point, so that the laps end there before CompleteRun hides the
    // mouse.
    way.push_back(originalPosition);
    Follow(std::move(way), [this] { CompleteRun(); });
    anim->Play("Run");
    time = 0;
    maxTimeSpawn = static_cast<float>(Random::Int(kShortestRest, kLongestRest));
}

void MouseController::CompleteRun() {
    state = MouseState::Idle;
    HideAtHome();
}

void MouseController::OnActive() {
    if (state == MouseState::Idle) {
        return;
    }
    TarnManager::instance->PlaySound("Punch1");
    TarnManager::instance->PlaySound("collect_item_02");
    anim->Replay("Hit");
    PayCoins(Random::Int(1, 3), kCoinOffset);
    GameManager::instance->LogAchivement(AchivementType::Tap_Animal, ActionType::None, -1,
                                         AnimalType::Mouse);
    // A tap during Run still pays, but does not change the mouse's way.
    TakeFright();
}

void MouseController::OnContactBegin(Collider& other) {
    if (other.Tag() == kPetTag) {
        TakeFright();
    }
}

void MouseController::TakeFright() {
    // During Run another fright would draw new laps and put off the way home, and in Idle it would
    // bring the mouse out.
    if (state == MouseState::Seek || state == MouseState::Eat) {
        Run();
    }
}

}  // namespace snug
