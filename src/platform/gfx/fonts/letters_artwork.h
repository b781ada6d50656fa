#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gfx/art/artwork.h"

struct cairo_path;
union _cairo_path_data_t;

namespace snug {

// A path as Cairo writes one, in floats: its elements' types, and their points' coordinates.
class FloatPath {
public:
    // None where a point would come back otherwise from a float.
    static std::optional<FloatPath> From(const cairo_path& path);
    // Cairo's path again, element for element and bit for bit.
    std::vector<_cairo_path_data_t> Data() const;

private:
    std::vector<uint8_t> _types;
    std::vector<float> _coordinates;
};

// The outlines of a text's letters, drawn in the game's lettering. It holds no font, so it can be
// rendered on any thread. A text keeps its letters for as long as it shows, so they are kept in
// floats, the outline's points as the letters' context wrote them: Cairo keeps a path's points in
// 256ths of a pixel, which a float holds exactly. Letters with a point that a float would move, as
// from a context that was turned or scaled, keep Cairo's own path, so that both render alike.
class LettersArtwork : public Artwork {
public:
    // Takes the context's current path.
    LettersArtwork(const CairoContext& letters, float fontSize, const Color& color, bool outline);

    Box Extent() const override { return _extent; }
    std::optional<Vec2> GridPoint() const override { return Vec2(0); }
    bool IsUrgent() const override { return true; }
    void Render(const Box& part, Bitmap& bitmap) const override;

private:
    std::optional<FloatPath> _floats;
    // Null where the letters are kept in floats.
    std::unique_ptr<cairo_path, void (*)(cairo_path*)> _path;
    float _fontSize;
    Color _color;
    bool _outline;
    Box _extent;
};

}  // namespace snug
