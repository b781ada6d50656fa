/*
 * Brings the house to a known start and turns world points into pointer commands for the driver.
 * The gestures get their pixels from `At`, which reads the camera at the moment of the call, so
 * its text goes stale once the view moves.
 */
#include "support/house_play_test.h"

#include <fmt/core.h>

#include "platform/gfx/camera.h"
#include "platform/gfx/screen.h"
#include "platform/physics/collider.h"

namespace snug {

CharController& HousePlayTest::FirstPet() {
    return *Game().GetPetObjects<CharController>().at(0);
}

Vec2 HousePlayTest::MiddleOf(const Component& touchable) {
    return touchable.Get<Collider>()->Bounds().Centre();
}

void HousePlayTest::EnterWithPet() {
    EnterHouse();
    // Two waits, because the second condition alone would also hold before the pet turns to its
    // gift.
    ASSERT_TRUE(PlayUntil([] { return FirstPet().actionType == ActionType::OnGift; }));
    ASSERT_TRUE(PlayUntil([] { return FirstPet().actionType != ActionType::OnGift; }));
}

void HousePlayTest::EnterWithoutPets() {
    EnterHouse();
    Game().UnEquipPet(FirstPet().playerPet->realId);
    Do("wait 6");
}

BaseFloorItem& HousePlayTest::Give(int itemId) {
    const int realId = Game().AddItem(itemId);
    Do("wait 0.1");
    return *House().GetItem(realId);
}

std::string HousePlayTest::At(Vec2 point) {
    const Vec2 pixel = Camera::Main()->WorldToScreen(point);
    // The driver counts y from the top, the camera from the bottom: on a screen 720 high, 100
    // becomes 620.
    return fmt::format("{:.0f},{:.0f}", pixel.x, Screen::Size().y - pixel.y);
}

void HousePlayTest::Carry(Vec2 from, Vec2 to) {
    Do("press " + At(from) + "\n wait 0.6");
    Do("move " + At(to) + " 0.5\n wait 0.5");
}

void HousePlayTest::CarryAndDrop(Vec2 from, Vec2 to) {
    Carry(from, to);
    Do("release");
}

void HousePlayTest::PanTo(float x) {
    // High on the wall or in the sky, between the displays.
    constexpr float kClearHeight = 26;
    constexpr float kLongestStroke = 30;
    for (int strokes = 0; strokes < 20; ++strokes) {
        const Vec2 grip{Camera::Main()->Position().x, kClearHeight};
        // With 70 to go, the strokes are 30, 30 and 10 if the view follows the finger exactly. The
        // finger moves against the way, as pulling the world left shows more of the right.
        const float way = std::clamp(x - grip.x, -kLongestStroke, kLongestStroke);
        if (std::abs(way) < 3) {
            return;
        }
        Do("press " + At(grip) + "\n move " + At(grip - Vec2(way, 0)) + " 0.1");
        Do("wait 0.3\n release");
    }
    FAIL() << "the view does not pan to " << x;
}

}  // namespace snug
