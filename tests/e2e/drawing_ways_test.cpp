#include <algorithm>

#include "platform/gfx/render/renderer.h"
#include "platform/gfx/screen.h"
#include "support/drawing_switch.h"
#include "support/game_test.h"

namespace snug {
namespace {

class DrawingWays : public GameTest {
protected:
    // The screen as it is, drawn through each set of programs in turn, is the same picture, and
    // a picture of something rather than of a black window.
    static void ExpectAlikeThroughBothSetsOfPrograms(const char* what) {
        std::optional<Picture> first;
        for (const char* programs : {"assembly", "glsl"}) {
            const ProgramsSwitch switched(programs);
            Runtime::Service<ScreenState>().renderer =
                std::make_unique<Renderer>(RenderDevice::OpenHeadless());
            ASSERT_TRUE(Runtime::Service<ScreenState>().renderer->Device().DrawsDirectly());
            Picture picture = Screen::Capture();
            if (!first) {
                const auto pixels = picture.Pixels();
                const long dark = std::ranges::count_if(
                    pixels, [](const Pixel& pixel) { return pixel.r + pixel.g + pixel.b < 60; });
                EXPECT_LT(dark, std::ssize(pixels) / 4) << what << " is mostly black";
                first = std::move(picture);
                continue;
            }
            ASSERT_EQ(picture.Width(), first->Width());
            ASSERT_EQ(picture.Height(), first->Height());
            const auto apart = std::ranges::mismatch(
                picture.Pixels(), first->Pixels(),
                [](const Pixel& one, const Pixel& other) { return one == other; });
            EXPECT_EQ(apart.in1, picture.Pixels().end())
                << what << " differs at pixel " << (apart.in1 - picture.Pixels().begin());
        }
    }
};

TEST_F(DrawingWays, TheWelcomeScreenAndTheHouseLookTheSameThroughEitherSetOfPrograms) {
    Launch();
    AwaitScene("House");
    ASSERT_TRUE(Sees("OnQuickLogin"));
    ExpectAlikeThroughBothSetsOfPrograms("the welcome screen");
    Do("tap OnQuickLogin\n wait 3");
    AwaitScene("House");
    ASSERT_FALSE(Sees("OnQuickLogin"));
    ExpectAlikeThroughBothSetsOfPrograms("the house");
}

}  // namespace
}  // namespace snug
