/*
 * Follows the garden hen from reward to removal. She has to turn up among random rare rewards, is
 * added as an item, and is then watched while she wanders around the position stored for her. A
 * long press and drag gives her a new home, around which she must wander in the same way, and
 * unequipping the item must take her navigation agent away.
 */
#include <fmt/format.h>

#include "game/manager/game_manager.h"
#include "house/item_manager.h"
#include "minigames/chickens/chicken_controller.h"
#include "minigames/chickens/chicken_item.h"
#include "platform/core/scene.h"
#include "platform/gfx/camera.h"
#include "platform/nav/agent.h"
#include "support/minigame_test.h"

namespace snug {
namespace {

constexpr int kGardenHen = 171;

using GardenHenTest = MinigameTest;

TEST_F(GardenHenTest, ComesAsARewardAndPottersAboutWhereverSheIsPut) {
    EnterHouse();
    bool isDrawn = false;
    // The draw is random, so up to 1000 tries are allowed and the first hen ends the loop.
    for (int draws = 0; draws < 1000 && !isDrawn; ++draws) {
        isDrawn = GameManager::GetRandomItem(RareType::Rare, false) == kGardenHen;
    }
    EXPECT_TRUE(isDrawn);

    const int realId = GameManager::instance->AddItem(kGardenHen);
    Do("wait 1");
    const Ref<ChickenItem> hen = Scene::Find<ChickenItem>();
    ASSERT_TRUE(hen);
    const auto staysNear = [&](Vec2 home) {
        float furthest = 0;
        PlayUntil([&] {
            furthest = std::max(furthest, Distance(hen->Position(), home));
            // Never being satisfied makes PlayUntil run its full time, so the furthest distance
            // covers the whole walk.
            return false;
        });
        // Over 2 proves that she walks at all, under 12 that she keeps to her home.
        return furthest > 2 && furthest < 12;
    };
    const Vec2 first = hen->playerItem->position;
    EXPECT_TRUE(ItemManager::instance->IsInBound(AreaType::Garden, first));
    EXPECT_TRUE(staysNear(first));

    // The camera is brought level with her home so that she can be gripped on the screen.
    Camera::Main()->SetPosition(Vec2(first.x, Camera::Main()->Position().y));
    Do("wait 0.1");
    const Vec2 grip = Vec2(hen->Position()) + Vec2(0, 4);
    Do(fmt::format("press {}\n wait 0.7\n move {} 1\n release", At(grip), At(grip + Vec2(-30, 3))));
    const Vec2 second = hen->playerItem->position;
    EXPECT_GT(Distance(first, second), 15);
    EXPECT_TRUE(staysNear(second));

    // The agent is fetched first, as the hen can't be asked for it once her item is unequipped.
    const Ref<Agent> agent = hen->chicken->agent;
    GameManager::instance->UnEquipItem(realId);
    Do("wait 0.1");
    EXPECT_FALSE(agent);
}

}  // namespace
}  // namespace snug
