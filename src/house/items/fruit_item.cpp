/*
 * Grows fruit by a clock, pays coins for a ripe one that is tapped, and starts it again from zero.
 * OnFrame advances the time and Grow turns it into a step, a sprite and a touch area; a running
 * flight suspends both. Pick pays and starts the flight, at whose end the fruit hangs on its
 * branch again. A tree hands its fruit their value, growing time and id when it loads.
 */
#include "house/items/fruit_item.h"

#include "game/links/screens_link.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "house/item_manager.h"
#include "house/items/show_only.h"
#include "house/motion.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"

namespace snug {
namespace {

constexpr int kYoung = 0;
constexpr int kGrowing = 1;
constexpr int kRipe = 2;
constexpr float kYoungSeconds = 10;
constexpr int kMostExtraCoins = 3;
// What a whole tree pays at the least, for each grade of rarity.
constexpr int kCoinsPerGrade = 10;
constexpr int kFruitIdsPerTree = 100;

}  // namespace

SNUG_COMPONENT(FruitItem, Component, SNUG_FIELDS(steps, timeGrow, minScale, maxScale, value));
SNUG_COMPONENT(TreeItem, BaseFloorItem);

void FruitItem::OnCreated() {
    _touchArea = Get<Collider>();
    // The range is twice the growing time, so about half of new fruit start ripe.
    Load(Random::Real(0, 2 * timeGrow));
}

void FruitItem::OnStarted() {
    if (id == 0) {
        id = ItemManager::instance->GetFruitId();
    }
}

void FruitItem::LoadValue(int v, float seconds) {
    timeGrow = seconds;
    // A small harvest over many fruit divides to 0, as 10 coins over 12 fruit do, and each must
    // still be worth something.
    value = v == 0 ? 1 : v;
}

void FruitItem::Load(float t) {
    time = t;
    Grow();
}

int FruitItem::StepByTime() const {
    // Ripeness is tested first, so with a growing time under 10 seconds a fruit goes from young
    // straight to ripe.
    if (time > timeGrow) {
        return kRipe;
    }
    return time > kYoungSeconds ? kGrowing : kYoung;
}

bool FruitItem::IsRipe() const {
    return step == kRipe;
}

void FruitItem::Grow() {
    step = StepByTime();
    ShowOnly(steps, step);
    _touchArea->SetEnabled(IsRipe());
}

void FruitItem::OnFrame() {
    // The time is already 0 in flight; without this the flying fruit would turn young.
    if (_flight.IsRunning()) {
        return;
    }
    time += Time::Delta();
    if (step != StepByTime()) {
        Grow();
    }
    if (step == kGrowing) {
        const float size = std::min(maxScale, (maxScale - minScale) / timeGrow * time);
        steps.at(kGrowing)->SetLocalScale(size);
    }
}

void FruitItem::OnPointerUp() {
    if (IsRipe() && !Input::HasPointerDragged() && !Input::IsPointerOverInterface()) {
        Pick();
    }
}

void FruitItem::Pick() {
    // The step stays ripe until the flight ends, so IsRipe alone would let it pay twice.
    if (_flight.IsRunning()) {
        return;
    }
    const int coins = Random::Int(value, value + kMostExtraCoins + 1);
    ItemManager::instance->SpawnCoin(Position(), coins);
    GameManager::instance->AddCoin(coins);
    TarnManager::instance->PlaySound("happy_collect_item_01");
    // From now on it is saved as picked, so that quitting during the flight cannot pay it again.
    time = 0;
    ItemManager::instance->SaveSoon();
    _touchArea->SetEnabled(false);
    _flight = Start(FlyAndRegrow());
}

Routine FruitItem::FlyAndRegrow() {
    // FlyToDisplay hangs the fruit on the camera, so its place on the branch is noted first.
    const Ref<Object> branch = Owner().Parent();
    const Vec3 place = Owner().LocalPosition();
    const Vec2 scale = Owner().LocalScale();
    const Ref<ScreensLink> screens = ScreensLink::current;
    co_await FlyToDisplay(&Owner(), screens ? screens->CoinIconWorldPoint() : std::nullopt);

    // Without its branch the fruit would be left hanging on the camera.
    if (!branch) {
        Owner().Remove();
        co_return;
    }
    Owner().SetParent(branch.Get(), Keep::Local);
    Owner().SetLocalPosition(place);
    Owner().SetLocalScale(scale);
    Owner().SetLocalRotation(0);
    Grow();
}

void TreeItem::Load(std::shared_ptr<PlayerItem> data) {
    BaseFloorItem::Load(std::move(data));
    const std::shared_ptr<Item> row = Row();
    fruits = Owner().GetAllInChildren<FruitItem>();
    const int count = static_cast<int>(fruits.size());
    // Rarity index 1 gives 20 coins, of which 6 fruit get 3 each, rounded down. Without fruit the
    // loop does not run, so nothing is divided by 0.
    const int harvest = kCoinsPerGrade * (static_cast<int>(RarityIndex(row->rareType)) + 1);
    for (int i = 0; i < count; ++i) {
        fruits[i]->LoadValue(harvest / count, row->value);
        // A friend's record may hold any id; past the range of ids the numbering wraps.
        const auto tree = static_cast<unsigned>(playerItem->realId);
        // The third fruit of tree 7 gets 702.
        fruits[i]->id = static_cast<int>(tree * kFruitIdsPerTree + static_cast<unsigned>(i));
    }
}

}  // namespace snug
