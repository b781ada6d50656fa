/*
 * Answers from one shared ScreenState. While `hasWindow` is set its renderer is the window's;
 * otherwise there may be none until the first Capture makes a headless one. So whatever concerns
 * the window's frames tests `hasWindow` before it touches the renderer.
 */
#include "platform/gfx/screen.h"

#include "platform/core/runtime.h"
#include "platform/gfx/render/renderer.h"

namespace snug::Screen {
namespace {

ScreenState& State() {
    return Runtime::Service<ScreenState>();
}

// Layout runs before Pose, and callers run both before the renderer looks at the scene, so that it
// does not work from stale places.
void BringUpToDate() {
    Runtime::Run(Phase::Layout);
    Runtime::Run(Phase::Pose);
}

}  // namespace

Vec2 Size() {
    return Vec2(Width(), Height());
}

int Width() {
    return State().width;
}

int Height() {
    return State().height;
}

// A width or height of 0 or less becomes 1, so code that divides by the size never meets a zero.
void SetSize(int width, int height) {
    State().width = std::clamp(width, 1, Picture::kMaxSide);
    State().height = std::clamp(height, 1, Picture::kMaxSide);
}

Picture Capture() {
    // Held by reference, so a renderer made here stays in the state for later captures.
    std::unique_ptr<Renderer>& renderer = State().renderer;
    if (!renderer) {
        renderer = std::make_unique<Renderer>(RenderDevice::OpenHeadless());
    }
    BringUpToDate();
    return renderer->Capture();
}

bool Prepare() {
    if (!State().hasWindow) {
        return true;
    }
    BringUpToDate();
    return State().renderer->Prepare();
}

void SetCover(std::optional<int> order) {
    State().coverOrder = order;
}

bool HasWindow() {
    return State().hasWindow;
}

double FilledScreens() {
    if (!State().hasWindow) {
        return 0;
    }
    RenderDevice& device = State().renderer->Device();
    // Counting comes before reading, so this call acts on the device and is no plain getter.
    device.CountFilledScreens();
    return device.FilledScreens();
}

ShowingTime TimeSpentShowing() {
    if (!State().hasWindow) {
        return {};
    }
    const RenderDevice::Spent spent = State().renderer->Device().TimeSpent();
    return {spent.waiting, spent.drawing};
}

DrawCounts DrawsHanded() {
    if (!State().hasWindow) {
        return {};
    }
    const GlDrawer::Counts counted = State().renderer->Device().DrawsHanded();
    return {counted.draws, counted.changes};
}

long TextureBytes() {
    return State().hasWindow ? State().renderer->Cache().TextureBytes() : 0;
}

}  // namespace snug::Screen
