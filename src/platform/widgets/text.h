#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/core/routine.h"
#include "platform/gfx/text.h"
#include "platform/widgets/canvas_graphic.h"

namespace snug {

// A text in any script, in ink unless it is given a colour. It always stays inside its object's
// box: it shrinks, and at last is cut short. The pointer passes through it.
class Text final : public CanvasGraphic {
public:
    static constexpr float kDefaultSize = 32;

    std::string text;
    float size = kDefaultSize;
    // The share of `size` down to which it may shrink.
    float shrink = 0.55f;
    bool wrap = false;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    // An ink outline, for white text on colour or over the room.
    bool outline = false;
    // The object's Rect follows the text: in height if it wraps, otherwise in width.
    bool fit = false;

    Text() { color = kInk; }

    // The sizes that the templates under these resource folders give their texts, on canvases and
    // in the world, read on any thread. A file that cannot be read is passed over.
    static std::set<float> SizesIn(const std::vector<std::string>& folders);
    // Loads the fonts of every size that the templates give texts, one size to a frame however
    // many of these run and only in a frame that no step of a load took (`LoadingFrame`), having
    // them read once in a run on a helper thread.
    static Routine LoadFontsAhead();

    // The size of its Rect, given the size that it would have without `fit`.
    Vec2 Fit(Vec2 rectSize);
    // The text as it is set in a box.
    const TextLayout& SetIn(const Box& bounds);

    void Draw(Painter& painter, const Affine& toScreen, const Box& bounds, float opacity) override;

private:
    TextStyle Style() const;

    TextLayout _layout;
    TextLayout _measure;
};

}  // namespace snug
