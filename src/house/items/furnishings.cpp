/*
 * Gives four furnishings their own behaviour. The clock sets its hands about once a second and
 * chimes on the hour, the bath plays a clip when it is deactivated, the board shows the name of
 * the house, and the boat shows ornaments by level. They share no state with one another; the
 * board and the boat read the player's record from GameManager.
 */
#include "house/items/furnishings.h"

#include "game/links/screens_link.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "house/interval.h"
#include "house/item_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/clock.h"
#include "platform/core/registry.h"
#include "platform/gfx/world_text.h"

namespace snug {
namespace {

constexpr int kDegreesPerHour = 30;
constexpr int kDegreesPerTick = 6;
constexpr size_t kFishingGame = 1;
constexpr int kLevelsPerOrnament = 5;

void TurnClockwise(Object& hand, int degrees) {
    hand.SetLocalRotation(static_cast<float>(-degrees));
}

}  // namespace

SNUG_COMPONENT(ClockItem, Component, SNUG_FIELDS(hour, minutes, second));
SNUG_COMPONENT(BathTubeItem, BaseFloorItem);
SNUG_COMPONENT(BoardItem, BaseFloorItem, SNUG_FIELDS(playerName));
SNUG_COMPONENT(BoatItem, Component, SNUG_FIELDS(levelSprites));

void ClockItem::OnFrame() {
    if (HasElapsed(_time, 1)) {
        LoadTime();
    }
}

void ClockItem::LoadTime() {
    const CalendarTime now = Clock::Now().In(Zone::Local);
    // The hour hand creeps half a degree a minute: 3:30 gives 90 + 15 = 105.
    TurnClockwise(*hour, kDegreesPerHour * now.hour + now.minute / 2);
    TurnClockwise(*minutes, kDegreesPerTick * now.minute);
    TurnClockwise(*second, kDegreesPerTick * now.second);
    if (now.minute == 0 && now.second == 0) {
        Active();
    }
}

void ClockItem::Active() {
    // Without an animator the chime is silent too.
    if (const Ref<Animator> animator = Get<Animator>()) {
        TarnManager::instance->PlaySound3D("Item_Clock", false, Position());
        animator->Play("Active");
    }
}

void BathTubeItem::DeActive() {
    state = EquipmentState::Idle;
    Play("Deactive");
}

void BoardItem::OnFrame() {
    BaseFloorItem::OnFrame();
    const GameManager& game = *GameManager::instance;
    // Copied each frame, so a changed name shows without being announced.
    playerName->text = (ItemManager::instance->IsVisit() ? game.guest : game.myPlayer).playerName;
}

void BoardItem::OnClick() {
    BaseFloorItem::OnClick();
    if (ItemManager::instance->IsVisit()) {
        return;
    }
    if (ScreensLink::current) {
        ScreensLink::current->OnHouseNamePanel();
    }
    Play("Active");
}

Routine BoatItem::ShowEarned() {
    // The level is read once, so this must wait until the player's record has loaded.
    while (!GameManager::instance->isLoad) {
        co_await NextFrame{};
    }
    const int level = GameManager::instance->myPlayer.minigameLevels.at(kFishingGame);
    for (size_t i = 0; i < levelSprites.size(); ++i) {
        // Level 12 gives 12 / 5 = 2, so the first two ornaments show; below level 5 none does.
        levelSprites[i]->SetActive(static_cast<int>(i) < level / kLevelsPerOrnament);
    }
}

}  // namespace snug
