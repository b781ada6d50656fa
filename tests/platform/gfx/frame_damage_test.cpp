/*
 * Hands FrameDamage one polygon list after another and checks which boxes of the screen it reports
 * as changed. The fixture keeps one `damage` through a test, so a call to Next is judged against
 * the frame before it and the order of calls matters. Covers checks that the boxes reach far
 * enough, AreaOf that they do not reach too far.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/gfx/render/frame_damage.h"

namespace snug {
namespace {

const Box kScreen{{0, 0}, {200, 100}};

std::array<RenderVertex, 4> Quad(const Box& box, const Box& uv) {
    return {RenderVertex{box.min, uv.min},
            {{box.max.x, box.min.y}, {uv.max.x, uv.min.y}},
            {box.max, uv.max},
            {{box.min.x, box.max.y}, {uv.min.x, uv.max.y}}};
}

float AreaOf(const std::vector<Box>& boxes) {
    float area = 0;
    for (const Box& box : boxes) {
        area += box.Size().x * box.Size().y;
    }
    return area;
}

bool Covers(const std::vector<Box>& boxes, const Box& area) {
    // Samples pixel centres, so a gap between boxes that holds no centre goes unseen.
    for (float y = area.min.y + 0.5f; y < area.max.y; ++y) {
        for (float x = area.min.x + 0.5f; x < area.max.x; ++x) {
            if (std::ranges::none_of(boxes, [&](const Box& box) { return box.Contains({x, y}); })) {
                return false;
            }
        }
    }
    return true;
}

class FrameDamageTest : public testing::Test {
protected:
    // Two polygons from one texture of 64 x 64, the second over the first's right half.
    std::vector<Box> Next(bool isSwapped = false, bool hasThird = false) {
        PolygonList list;
        const auto first = Quad(kLeft, {{0, 0}, {0.5f, 0.5f}});
        const auto second = Quad(kRight, {{0.5f, 0.5f}, {1, 1}});
        list.Add({texture}, isSwapped ? second : first);
        if (hasThird) {
            list.Add({}, Quad(kThird, {}));
        }
        list.Add({texture}, isSwapped ? first : second);
        return damage.Next(list, kScreen, {});
    }

    static constexpr Box kLeft{{0, 0}, {64, 64}};
    static constexpr Box kRight{{32, 0}, {96, 64}};
    static constexpr Box kThird{{150, 50}, {160, 60}};
    int texels = 0;
    // Only an address to tell textures apart: no SDL texture lies behind it, so nothing may read
    // through it.
    SDL_Texture* texture = reinterpret_cast<SDL_Texture*>(&texels);
    FrameDamage damage;
};

TEST_F(FrameDamageTest, KeepsWhatStaysAndTakesInWhatChanged) {
    EXPECT_TRUE(Covers(Next(), kScreen)) << "the first frame";
    EXPECT_TRUE(Next().empty());

    // Texels 48 to 64 of 64 are uv 0.75 to 1, which the second polygon shows and the first, ending
    // at 0.5, does not.
    damage.MarkWritten(texture, {48, 48, 16, 16}, {64, 64});
    std::vector<Box> boxes = Next();
    EXPECT_TRUE(Covers(boxes, kRight)) << "its texels were written";
    EXPECT_FALSE(Covers(boxes, {{0, 0}, {16, 16}}));

    boxes = Next(true);
    EXPECT_TRUE(Covers(boxes, {{32, 0}, {64, 64}})) << "the two swapped where they overlap";

    // Puts the order back, so that the third polygon is the next frame's only change.
    Next();
    boxes = Next(false, true);
    EXPECT_TRUE(Covers(boxes, kThird)) << "one came in between";
    // The third polygon is 100 px in area; repainting either large one, at 4096, would break this
    // limit.
    EXPECT_LT(AreaOf(boxes), 40 * 40);
    EXPECT_TRUE(Covers(Next(), kThird)) << "and went";

    damage.Invalidate();
    EXPECT_TRUE(Covers(Next(), kScreen));
}

TEST(FrameDamageCover, GathersOverlapsIntoBoxesApart) {
    const std::vector<Box> boxes = FrameDamage::Cover(
        {{{10, 10}, {50, 30}}, {{40, 20}, {90, 70}}, {{195, 0}, {250, 5}}}, kScreen);
    EXPECT_TRUE(Covers(boxes, {{10, 10}, {50, 30}}));
    EXPECT_TRUE(Covers(boxes, {{40, 20}, {90, 70}}));
    // The box given reaches x = 250, and only its part on the screen is expected.
    EXPECT_TRUE(Covers(boxes, {{195, 0}, {200, 5}}));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(Covers({kScreen}, boxes[i]));
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_TRUE(boxes[i].Intersection(boxes[j]).IsEmpty());
        }
    }
}

}  // namespace
}  // namespace snug
