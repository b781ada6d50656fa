#pragma once

#include <span>
#include <vector>

#include "platform/core/enum.h"
#include "platform/core/math.h"
#include "platform/gfx/drawing.h"

namespace snug {

class Raster;
class Renderer;
class TextLayout;

// Grey is for what is locked or out of reach, Highlight for what a carried pet is held over.
SNUG_ENUM(SpriteMaterial, Normal, Grey, Highlight);

struct Paint {
    // Multiplies the image.
    Color color{1, 1, 1, 1};
    SpriteMaterial material = SpriteMaterial::Normal;
    // Shifts an upright image onto whole pixels, which is crisper but makes slow motion step.
    bool snap = true;
    // For a drawing at its own size: if set, the pixels are made for this many screen pixels to a
    // px of art, whatever its scale at the moment.
    float detail = 0;
};

// Paints one frame, back to front, in batches. `toScreen` takes the space of a call's boxes and
// points to screen pixels (origin at the lower left, y up). What is out of sight costs next to
// nothing.
class Painter {
public:
    // A rehearsal shows nothing: it has the pixels made for all that is painted on or near the
    // screen.
    enum class Mode { Frame, Rehearsal };

    Painter(Renderer& renderer, Mode mode);

    bool IsRehearsal() const { return _mode == Mode::Rehearsal; }
    // The screen pixels to one px of art at which most of what follows is painted.
    void SetUsualScale(float scale) { _usualScale = scale; }

    // At its own size, one px of art to a unit, with its pivot at the origin.
    void Draw(const Drawing& drawing, const Affine& toScreen, const Paint& paint = {});
    // The same, for a caller that has just found that it Sees the drawing's extent.
    void DrawSeen(const Drawing& drawing, const Affine& toScreen, const Paint& paint);
    // Stretched over a box; by nine slices if it has them, with borders `borderScale` times their
    // size, or smaller if the box is too small for them.
    void Draw(const Drawing& drawing, const Affine& toScreen, const Box& box,
              const Paint& paint = {}, float borderScale = 1);
    // As the above, but only what falls within `part`, a box in the same space: a bar's fill.
    void DrawPart(const Drawing& drawing, const Affine& toScreen, const Box& box, const Box& part,
                  const Paint& paint = {}, float borderScale = 1);
    // Stretched over a box, but only `amount` (0 to 1) of a turn clockwise from the top: a timer.
    void DrawSector(const Drawing& drawing, const Affine& toScreen, const Box& box, float amount,
                    const Paint& paint = {});
    // Repeated at its own size over a box; `offset` slides the pattern left and down, in repeats.
    void DrawTiled(const Drawing& drawing, const Affine& toScreen, const Box& box, Vec2 offset,
                   const Paint& paint = {});

    // `color` is that of the letters alone, though its alpha fades the outline too.
    void DrawText(const TextLayout& text, const Affine& toScreen, const Color& color,
                  const Paint& paint = {});
    void Fill(const Affine& toScreen, const Box& box, const Color& color);
    // A smooth-edged line through the points.
    void DrawLine(std::span<const Vec2> points, const Affine& toScreen, float width,
                  const Color& color);

    // Confines painting to a box of screen pixels, within any earlier one, until PopClip.
    void PushClip(const Box& screenBox);
    void PopClip();
    // Whether any of a box can be seen.
    bool Sees(const Affine& toScreen, const Box& box) const;

private:
    // Null if there is nothing to paint, as in a rehearsal.
    const Raster* RasterFor(const std::shared_ptr<const Artwork>& artwork, float scale,
                            const Box& part, const Paint& paint);
    void DrawArtwork(const std::shared_ptr<const Artwork>& artwork, const Affine& toScreen,
                     float scale, const Paint& paint, const std::optional<Box>& within);
    void DrawSliced(const Drawing& drawing, const Affine& toScreen, const Box& box,
                    const std::optional<Box>& part, const Paint& paint, float borderScale);
    float SteppedScale(const Affine& toScreen, const Paint& paint) const;
    void ApplyClip();

    Renderer& _renderer;
    Mode _mode;
    float _usualScale = 1;
    // The first is the screen itself.
    std::vector<Box> _clips;
};

}  // namespace snug
