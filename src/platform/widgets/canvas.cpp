/*
 * Lays out and paints trees of interface objects. Layout goes from parent to child, since a child
 * is placed within its parent's box, and painting then follows the same tree, multiplying
 * transforms and opacities on the way down. Both passes skip branches far outside a clipping
 * ancestor, with the same margin. The layout phase serves all active canvases each frame, and
 * `Draw` lays out its own canvas again before painting it.
 */
#include "platform/widgets/canvas.h"

#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/screen.h"
#include "platform/widgets/canvas_graphic.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/popup.h"

namespace snug {

SNUG_COMPONENT(Canvas, Component, SNUG_FIELDS(order));

namespace {

// How far a row's parts may stick out of its box and still be seen as the row scrolls in.
constexpr float kOverhang = 240;

Box Widened(const Box& box) {
    return {box.min - kOverhang, box.max + kOverhang};
}

// `window` is the part of the object's own space that a clipping ancestor leaves in sight.
void LayOutChildren(Object& object, const Box& bounds, const Box* window, bool prune) {
    // A null window means that no ancestor clips, so nothing is left out. Without `prune` no
    // window is ever made, and the whole active tree is laid out.
    const Layout* layout = object.Peek<Layout>();
    if (layout) {
        layout->PlaceChildren(bounds);
    }
    for (Object* child : object.Children()) {
        if (!child->IsActiveSelf()) {
            continue;
        }
        Rect* rect = child->Peek<Rect>();
        // A child without a rect sits at the centre of the box, and its own children get a box of
        // the same size around it.
        if (!rect) {
            child->SetAnchorOffset(bounds.Centre());
        } else if (!layout || rect->floats) {
            rect->PlaceWithin(bounds);
        }
        if (child->Children().empty()) {
            continue;
        }
        const Box own = rect ? rect->Bounds() : Box::Around({0, 0}, bounds.Size());
        // A clipping child starts a new window, its own box, in place of the inherited one.
        if (rect && rect->clip && prune) {
            LayOutChildren(*child, own, &own, prune);
        } else if (!window) {
            // The child itself is placed by now; only its descendants may be skipped, so a row can
            // be found again as it scrolls back. With a window from -300 to 300, an unscaled row
            // at 500 sees it as -800 to -200. If its box is -50 to 50, widened to -290 to 290, the
            // two overlap and it is laid out. At 600 the window ends at -300, and it is skipped.
            LayOutChildren(*child, own, nullptr, prune);
        } else if (const Box seen = child->LocalTransform().Inverse().Apply(*window);
                   seen.Overlaps(Widened(own))) {
            LayOutChildren(*child, own, &seen, prune);
        }
    }
}

// The layout passes leave out what is hidden; a rehearsal places it as it would be shown.
void LayOutHidden(Object& object, const Box& room) {
    // Callers check `IsRehearsedHidden` first, which guarantees the rect.
    Rect& rect = *object.Peek<Rect>();
    rect.PlaceWithin(room);
    LayOutChildren(object, rect.Bounds(), nullptr, false);
}

bool IsRehearsedHidden(const Object& object) {
    const Rect* rect = object.Peek<Rect>();
    return rect && rect->isRehearsedHidden;
}

void LayOut(Canvas& canvas, bool prune) {
    LayOutChildren(canvas.Owner(), Box::Around({0, 0}, Canvas::Size()), nullptr, prune);
}

// One frame's painting of a canvas.
class TreePainter {
public:
    explicit TreePainter(Painter& painter) : _painter(painter) {}

    void Paint(Object& object, const Affine& parentToScreen, Vec2 parentSize, float opacity) {
        const Rect* rect = object.Peek<Rect>();
        const Box bounds = rect ? rect->Bounds() : Box::Around({0, 0}, parentSize);
        const Affine toScreen = parentToScreen * object.LocalTransform();
        // A branch that the layout skipped holds outdated places, so it must not be painted
        // either.
        if (_clipDepth > 0 && !_painter.Sees(toScreen, Widened(bounds))) {
            return;
        }
        // Covers the whole screen, not the popup's box, and comes before the opacity check, so a
        // popup faded to 0 still gets its background.
        if (const Popup* popup = object.Peek<Popup>()) {
            _painter.Fill({}, {Vec2(0), Screen::Size()}, popup->ShownBackground());
        }
        // Opacities multiply down the tree: 0.5 within 0.5 paints at 0.25.
        opacity *= rect ? rect->opacity : 1;
        if (opacity <= 0 || toScreen.Determinant() == 0) {
            return;
        }
        PaintGraphics(object, toScreen, bounds, opacity);
        if (object.Children().empty() || object.Peek<Figure>()) {
            return;
        }
        const bool clips = rect && rect->clip;
        // Pushed after the object's own graphics, so it cuts only the children. No return lies
        // between here and the pop, which keeps the two paired.
        if (clips) {
            _painter.PushClip(toScreen.Apply(bounds));
            ++_clipDepth;
        }
        for (Object* child : object.Children()) {
            if (child->IsActiveSelf()) {
                Paint(*child, toScreen, bounds.Size(), opacity);
            } else if (_painter.IsRehearsal() && IsRehearsedHidden(*child)) {
                LayOutHidden(*child, bounds);
                Paint(*child, toScreen, bounds.Size(), opacity);
            }
        }
        if (clips) {
            --_clipDepth;
            _painter.PopClip();
        }
    }

private:
    void PaintGraphics(Object& object, const Affine& toScreen, const Box& bounds, float opacity) {
        constexpr std::uint8_t kGraphic = CanvasGraphic::kClassKind;
        if (!object.HoldsClassKind(kGraphic)) {
            return;
        }
        for (const auto& component : object.Components()) {
            // The class kind is what makes the cast below valid.
            if (component->ClassKind() == kGraphic && component->IsEnabled()) {
                static_cast<CanvasGraphic&>(*component).Draw(_painter, toScreen, bounds, opacity);
            }
        }
    }

    Painter& _painter;
    int _clipDepth = 0;
};

struct LayoutPass {
    LayoutPass() {
        Runtime::Subscribe(Phase::Layout, [] {
            for (const Ref<Canvas>& canvas : Canvas::All()) {
                LayOut(*canvas, true);
            }
        });
    }
};

}  // namespace

float Canvas::Scale() {
    // The smaller ratio keeps the canvas at least as large as the reference both ways: a 960 x 720
    // screen gives 0.5 and 0.67, so the scale is 0.5 and the canvas 1920 x 1440. The floor of one
    // pixel keeps the scale above 0, as other methods divide by it.
    const Vec2 scale = glm::max(Screen::Size(), Vec2(1)) / kReferenceSize;
    return std::min(scale.x, scale.y);
}

Vec2 Canvas::Size() {
    return Screen::Size() / Scale();
}

Affine Canvas::ToScreen() {
    return Affine::From(Screen::Size() / 2.0f, 0, Vec2(Scale()));
}

Vec2 Canvas::ToScreen(Vec2 point) {
    return ToScreen().Apply(point);
}

Vec2 Canvas::FromScreen(Vec2 point) {
    return (point - Screen::Size() / 2.0f) / Scale();
}

Vec2 Canvas::ToWorld(Vec2 point) {
    const Ref<Camera> camera = Camera::Main();
    // Without a main camera, a fixed ratio with no offset stands in; `FromWorld` uses its inverse.
    return camera ? camera->ScreenToWorld(ToScreen(point)) : point / kPixelsPerUnit;
}

Vec2 Canvas::FromWorld(Vec2 point) {
    const Ref<Camera> camera = Camera::Main();
    return camera ? FromScreen(camera->WorldToScreen(point)) : point * kPixelsPerUnit;
}

std::vector<Ref<Canvas>> Canvas::All() {
    std::vector<Ref<Canvas>> all = Scene::FindAll<Canvas>();
    // Stable, so canvases of equal order keep the sequence in which the scene gave them.
    std::ranges::stable_sort(all, {}, [](const Ref<Canvas>& canvas) { return canvas->order; });
    return all;
}

void Canvas::LayOutNow() {
    for (const Ref<Canvas>& canvas : All()) {
        LayOut(*canvas, false);
    }
}

void Canvas::OnCreated() {
    // Asking for the service creates the pass, whose constructor subscribes once on behalf of all
    // canvases.
    Runtime::Service<LayoutPass>();
}

void Canvas::Draw(Painter& painter) {
    // A picture may be asked for between frames, after the tree or the screen has changed.
    LayOut(*this, true);
    painter.SetUsualScale(Scale());
    TreePainter(painter).Paint(Owner(), ToScreen(), Size(), 1);
}

}  // namespace snug
