#include "platform/gfx/render/renderer.h"

#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/drawing.h"
#include "platform/gfx/overlay.h"
#include "platform/gfx/painter.h"
#include "platform/gfx/render/draw_list.h"
#include "platform/gfx/screen.h"

namespace snug {
namespace {

// This often, what is hidden or just off the screen has its pixels made ahead of need.
constexpr int kRehearsalFrames = 12;

// Whether a frame leaves out what is painted at this order, or the world, which lies below every
// overlay, because a cover hides it.
bool IsCovered(const Painter& painter, std::optional<int> order) {
    const std::optional<int>& cover = Runtime::Service<ScreenState>().coverOrder;
    return cover && !painter.IsRehearsal() && (!order || *order < *cover);
}

Color Background() {
    const Ref<Camera> camera = Camera::Main();
    return camera ? camera->background : Camera::kDefaultBackground;
}

// Paints the world, and returns the overlays that it came across.
std::vector<Overlay*> PaintWorld(Painter& painter) {
    const Ref<Camera> camera = Camera::Main();
    DrawList list(painter.IsRehearsal() ? Search::All : Search::Active);
    const Affine toScreen = camera ? camera->ToScreen() : Affine{};
    for (Object* root : Scene::Roots()) {
        list.Add(*root, toScreen * root->LocalTransform());
    }
    if (camera && !IsCovered(painter, std::nullopt)) {
        painter.SetUsualScale(camera->PixelsPerUnit() / kPixelsPerUnit);
        list.Draw(painter);
    }
    return list.Overlays();
}

void PaintOverlays(Painter& painter, const std::vector<Overlay*>& overlays) {
    for (Overlay* overlay : overlays) {
        if (IsCovered(painter, overlay->order)) {
            continue;
        }
        Runtime::Guard("an overlay's Draw", [&] { overlay->Draw(painter); });
    }
}

}  // namespace

void Renderer::Present() {
    ListScene(false);
    _device->Show(Background(), _polygons);
    // While the device fills the frame's pixels. A rehearsal would measure on this thread what
    // the workers have yet to. The overlays are rehearsed too, so that the pixels of a panel made
    // ahead stay in use, and are not what full textures give up for room; behind a cover, as the
    // loading bar, that is for Screen::Prepare.
    if (--_framesToRehearsal <= 0 && !Drawing::IsAnyMeasuring()) {
        _framesToRehearsal = kRehearsalFrames;
        Painter painter(*this, Painter::Mode::Rehearsal);
        const std::vector<Overlay*> overlays = PaintWorld(painter);
        if (!Runtime::Service<ScreenState>().coverOrder) {
            PaintOverlays(painter, overlays);
        }
    }
    _device->FinishShowing();
}

Picture Renderer::Capture() {
    ListScene(true);
    return _device->Capture(Screen::Width(), Screen::Height(), Background(), _polygons);
}

bool Renderer::Prepare() {
    // The rehearsal would measure all at once, on this thread, what the workers have yet to.
    if (Drawing::IsAnyMeasuring()) {
        return false;
    }
    _cache.TakeWasPrepared();
    // What a panel that has just closed leaves is kept for the frames' own rehearsals, as the next
    // panel may share its drawings; a scene that is prepared is of its own.
    _cache.BeginWholeRehearsal(Runtime::Service<ScreenState>().coverOrder.has_value());
    Painter painter(*this, Painter::Mode::Rehearsal);
    PaintOverlays(painter, PaintWorld(painter));
    _cache.EndWholeRehearsal();
    return _cache.TakeWasPrepared();
}

void Renderer::ListScene(bool exact) {
    const auto paint = [this] {
        _polygons.Reset();
        Painter painter(*this, Painter::Mode::Frame);
        PaintOverlays(painter, PaintWorld(painter));
    };
    _cache.BeginFrame(exact);
    _cache.BeginTogether();
    paint();
    // A view with new drawings in it waits for all that it lacks at once.
    if (_cache.FinishLookingAhead()) {
        paint();
    }
    // A view with many new texts in it waits for all of them at once.
    if (_cache.FinishTogether()) {
        paint();
    }
    _polygons.RemoveHidden({{0, 0}, Screen::Size()});
}

}  // namespace snug
