#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>

#include "platform/gfx/render/back_buffer.h"
#include "platform/gfx/render/renderer.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/window.h"
#include "support/own_display.h"
#include "support/runtime_test.h"

namespace snug {
namespace {

// A window on a desktop of 1024 x 768 that shows nothing.
class WindowTest : public RuntimeTest {
protected:
    WindowTest() : _isDriverOurs(!std::getenv("SDL_VIDEODRIVER")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    ~WindowTest() override {
        if (_isDriverOurs) {
            unsetenv("SDL_VIDEODRIVER");
        }
    }

    static std::pair<int, int> SizeOf(const Window::Place& place) {
        return {place.width, place.height};
    }

private:
    bool _isDriverOurs;
};

TEST_F(WindowTest, FullScreenComesAndGoesAndTheWindowToComeBackToIsKept) {
    Window window({.title = "Test", .width = 700, .height = 500});
    EXPECT_FALSE(window.IsFullScreen());
    window.SetFullScreen(true);
    window.PollEvents();
    EXPECT_TRUE(window.IsFullScreen());
    EXPECT_EQ(Screen::Size(), Vec2(1024, 768));
    EXPECT_EQ(SizeOf(window.WindowedPlace()), std::pair(700, 500));
    window.SetFullScreen(false);
    window.PollEvents();
    EXPECT_FALSE(window.IsFullScreen());
    EXPECT_EQ(SizeOf(window.WindowedPlace()), std::pair(700, 500));
    EXPECT_EQ(Screen::Size(), Vec2(700, 500));
}

// As a window left on a larger screen, or on a screen to the right that is no longer there.
TEST_F(WindowTest, AWindowThatWouldNotFitTheScreenIsMovedAndShrunkOntoIt) {
    const struct {
        std::optional<std::pair<int, int>> position;
        int width;
        int height;
        Window::Place opened;
    } cases[] = {
        {std::pair(100, 50), 700, 500, {100, 50, 700, 500}},
        {std::nullopt, 700, 500, {162, 134, 700, 500}},
        {std::pair(900, 500), 1600, 900, {0, 0, 1024, 768}},
        {std::nullopt, 1600, 900, {0, 0, 1024, 768}},
        {std::pair(-287, -44), 800, 600, {0, 0, 800, 600}},
        {std::pair(2500, 300), 800, 600, {224, 168, 800, 600}},
        {std::pair(600, 700), 640, 360, {384, 408, 640, 360}},
    };
    for (const auto& one : cases) {
        Window window(
            {.title = "Test", .width = one.width, .height = one.height, .position = one.position});
        window.PollEvents();
        const Window::Place opened = window.WindowedPlace();
        EXPECT_EQ(std::tuple(opened.x, opened.y, opened.width, opened.height),
                  std::tuple(one.opened.x, one.opened.y, one.opened.width, one.opened.height))
            << one.width << "x" << one.height;
        EXPECT_EQ(Screen::Size(), Vec2(one.opened.width, one.opened.height));
    }
}

// A window on an X display of its own, where no window manager runs.
class XWindowTest : public RuntimeTest {
protected:
    ~XWindowTest() override { Runtime::Service<ScreenState>().renderer.reset(); }

    bool HasDisplay() const { return _display.IsThere(); }

    // As another program, or a player's tool, moves the window; back once it has moved.
    bool MoveFromOutside(const std::string& title, int x, int y) const {
        return HasExited(RunToEnd({"xdotool", "search", "--pid", std::to_string(getpid()), "--name",
                                   "^" + title + "$", "windowmove", "--sync", "%1",
                                   std::to_string(x), std::to_string(y)},
                                  {.environment = {"DISPLAY=" + _display.Name()}})
                             .first);
    }

private:
    OwnDisplay _display;
};

// The window's first move, to the screen's corner, looks to SDL like no move at all.
TEST_F(XWindowTest, AMoveFromOutsideIsTheWindowsPlaceEvenToTheCorner) {
    if (!HasDisplay()) {
        GTEST_SKIP() << "no Xvfb";
    }
    Window window({.title = "Moved", .width = 700, .height = 500});
    window.PollEvents();
    EXPECT_EQ(std::pair(window.WindowedPlace().x, window.WindowedPlace().y), std::pair(162, 134));
    for (const auto& [x, y] : {std::pair(0, 0), std::pair(40, 30), std::pair(0, 0)}) {
        ASSERT_TRUE(MoveFromOutside("Moved", x, y));
        window.PollEvents();
        const Window::Place place = window.WindowedPlace();
        EXPECT_EQ(std::tuple(place.x, place.y, place.width, place.height),
                  std::tuple(x, y, 700, 500));
    }
}

TEST_F(WindowTest, TheDesktopsKeyNamesGiveTheGamesKeys) {
    EXPECT_EQ(KeyNamed("Escape"), Key::Escape);
    EXPECT_EQ(KeyNamed("F11"), Key::F11);
    EXPECT_EQ(KeyNamed("Return"), Key::Enter);
    EXPECT_EQ(KeyNamed("A"), Key::Other);
    EXPECT_EQ(KeyNamed("Nokey"), std::nullopt);
}

// Copying only a frame's changed parts spares a software driver its pixels, but on a graphics
// card the copy neither waits for the display's refresh nor shows a frame all at once.
TEST(ShowingWay, OnlySoftwareDriversCopyPartsAndEveryOtherSwapsWithTheRefresh) {
    const struct {
        const char* renderer;
        bool canCopyParts;
        ShowingWay way;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true, ShowingWay::CopyParts},
        {"softpipe", true, ShowingWay::CopyParts},
        {"Software Rasterizer", true, ShowingWay::CopyParts},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", false, ShowingWay::Swap},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true, ShowingWay::Swap},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", true,
         ShowingWay::Swap},
        {"NV136", true, ShowingWay::Swap},
        {"", true, ShowingWay::Swap},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(ShowingWayFor(one.renderer, one.canCopyParts), one.way)
            << one.renderer << (one.canCopyParts ? ", can copy parts" : "");
    }
}

}  // namespace
}  // namespace snug
