#pragma once

#include "platform/gfx/art/artwork.h"

struct cairo_path;

namespace snug {

// The outlines of a text's letters, drawn in the game's lettering. It holds no font, so it can be
// rendered on any thread.
class LettersArtwork : public Artwork {
public:
    // Takes the context's current path.
    LettersArtwork(const CairoContext& letters, float fontSize, const Color& color, bool outline);

    Box Extent() const override { return _extent; }
    std::optional<Vec2> GridPoint() const override { return Vec2(0); }
    bool IsUrgent() const override { return true; }
    void Render(const Box& part, Bitmap& bitmap) const override;

private:
    std::unique_ptr<cairo_path, void (*)(cairo_path*)> _path;
    float _fontSize;
    Color _color;
    bool _outline;
    Box _extent;
};

}  // namespace snug
