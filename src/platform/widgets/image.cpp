/*
 * Paints a drawing, or a plain box of colour where there is none, into its object's box. The box
 * is first narrowed to the drawing's aspect if that is kept, and then the first case that applies
 * is drawn: tiled, whole, sector or part.
 */
#include "platform/widgets/image.h"

#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(Image, CanvasGraphic,
               SNUG_FIELDS(drawing, plain, keepAspect, tiled, borderScale, fillAmount, fillMethod,
                           grey, blocksPointer));

namespace {

Box FitInto(const Box& bounds, Vec2 size) {
    // A box of 200 by 100 and a drawing of 50 by 50 give scales of 4 and 2; the smaller keeps it
    // inside, at 100 by 100. The floor of 1 avoids a division by zero.
    const Vec2 scale = bounds.Size() / glm::max(size, Vec2(1));
    return Box::Around(bounds.Centre(), size * std::min(scale.x, scale.y));
}

Box FilledPart(Box box, FillMethod method, float amount) {
    const int axis = method == FillMethod::Vertical ? 1 : 0;
    box.max[axis] = Lerp(box.min[axis], box.max[axis], amount);
    return box;
}

}  // namespace

void Image::Draw(Painter& painter, const Affine& toScreen, const Box& bounds, float opacity) {
    const Color shown = ShownColor() * Color{1, 1, 1, opacity};
    // Written so that the NaN of a progress of 0 out of 0 shows nothing.
    if (!(fillAmount > 0) || shown.a <= 0) {
        return;
    }
    if (!drawing) {
        if (plain) {
            painter.Fill(toScreen, FilledPart(bounds, fillMethod, fillAmount), shown);
        }
        return;
    }
    const Paint paint{shown, grey ? SpriteMaterial::Grey : SpriteMaterial::Normal};
    const Box box = keepAspect ? FitInto(bounds, drawing.Size()) : bounds;
    // Tiling is tested first, so a tiled image shows in full at any fill above 0.
    if (tiled) {
        painter.DrawTiled(drawing, toScreen, box, {0, 0}, paint);
    } else if (fillAmount >= 1) {
        painter.Draw(drawing, toScreen, box, paint, borderScale);
    } else if (fillMethod == FillMethod::Radial) {
        painter.DrawSector(drawing, toScreen, box, fillAmount, paint);
    } else {
        const Box part = FilledPart(box, fillMethod, fillAmount);
        painter.DrawPart(drawing, toScreen, box, part, paint, borderScale);
    }
}

}  // namespace snug
