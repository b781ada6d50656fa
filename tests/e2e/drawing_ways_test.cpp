#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/resources.h"
#include "platform/gfx/render/renderer.h"
#include "platform/gfx/screen.h"
#include "support/child_process.h"
#include "support/drawing_switch.h"
#include "support/game_test.h"

namespace snug {
namespace {

// The share of a picture's pixels that are all but black.
double DarkShare(const Picture& picture) {
    const auto pixels = picture.Pixels();
    const long dark = std::ranges::count_if(
        pixels, [](const Pixel& pixel) { return pixel.r + pixel.g + pixel.b < 60; });
    return static_cast<double>(dark) / static_cast<double>(std::max<long>(std::ssize(pixels), 1));
}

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
                EXPECT_LT(DarkShare(picture), 0.25) << what << " is mostly black";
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

// As a driver without the assembly programs would: Mesa hides them from the whole program, which
// then draws through the shading language, as the log says, and shows the welcome screen.
TEST(DrawingWithoutAssembly, TheGameDrawsThroughTheShadingLanguage) {
    const TempFolder folder;
    const std::filesystem::path picture = folder.Path() / "welcome.png";
    const auto [status, printed] = RunToEnd(
        {(Resources::ProgramFolder() / "snuggery-drive").string(), "--data",
         (folder.Path() / "data").string()},
        {.environment = {"DISPLAY", "WAYLAND_DISPLAY", "SNUGGERY_LOG=1",
                         "MESA_EXTENSION_OVERRIDE=-GL_ARB_fragment_program -GL_ARB_vertex_program",
                         "SDL_AUDIODRIVER=dummy"},
         .input = fmt::format("wait 2\nshot {}\n", picture.string())});
    EXPECT_TRUE(HasExited(status)) << printed;
    EXPECT_NE(printed.find("Drawing through programs in the shading language"), std::string::npos)
        << printed;
    std::ifstream file(picture, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::optional<Picture> shot = Picture::FromPng(bytes.str());
    ASSERT_TRUE(shot) << "no picture";
    EXPECT_LT(DarkShare(*shot), 0.25) << "the welcome screen is mostly black";
}

}  // namespace
}  // namespace snug
