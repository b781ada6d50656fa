#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace snug {

class Artwork;
class Picture;

// The widths, in px of art, of the borders that keep their size when a drawing is stretched.
struct Slices {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// A cheap, copyable handle to an image; by default to none, which draws nothing. Loading only
// reads the file: pixels are made when it is first painted, for the size it has on the screen.
// Its points and boxes are in px of art from its pivot, y up.
class Drawing {
public:
    Drawing() = default;

    // Takes `path#piece?class=colour` (docs/content.md); an empty path gives none. Throws, naming
    // the path, if anything in it is unknown or the file is malformed.
    static Drawing Load(std::string_view path);
    static bool Exists(std::string_view path);
    // Whether drawings that were read are still being measured off the main thread, which painting
    // them would otherwise do itself.
    static bool IsAnyMeasuring();
    // One px of art to a pixel, with the pivot at the centre.
    static Drawing FromPicture(const Picture& picture);

    explicit operator bool() const { return _artwork != nullptr; }
    bool operator==(const Drawing&) const = default;

    // What it was loaded by; empty for a picture.
    const std::string& Path() const;
    // The same drawing with more recolours, such as "main=teal&spot=none".
    Drawing Recoloured(std::string_view recolours) const;

    // The canvas, crop or cell; for a piece without a cell, the box round its ink.
    Box Bounds() const;
    Vec2 Size() const;
    // Its `data-slice`, if it stretches by nine slices.
    std::optional<Slices> Borders() const;

    // The `data-<name>` attribute of the piece, or else of the file's root.
    std::optional<std::string> Data(std::string_view name) const;
    // An attribute written "x y", such as "seat", or "x y w h", such as "icon".
    std::optional<Vec2> DataPoint(std::string_view name) const;
    std::optional<Box> DataBox(std::string_view name) const;

    // A square picture of `part`, over an opaque backdrop. Any thread may make one, from a drawing
    // that was loaded on the main thread, as it only renders.
    Picture ToPicture(const Box& part, int side, const Color& backdrop) const;

    // For the painter.
    const std::shared_ptr<const Artwork>& Source() const { return _artwork; }

private:
    explicit Drawing(std::shared_ptr<const Artwork> artwork) : _artwork(std::move(artwork)) {}

    std::shared_ptr<const Artwork> _artwork;
};

}  // namespace snug
