#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct _cairo;

namespace snug {

// A rectangle of whole pixels, counted from the top left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    PixelRect Grown(int by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
    PixelRect Moved(int right, int down) const { return {x + right, y + down, width, height}; }
    PixelRect Within(const PixelRect& limit) const;
};

struct BitmapPatch {
    PixelRect rect;
    bool isOpaque;
};

using CairoContext = std::unique_ptr<_cairo, void (*)(_cairo*)>;

// Pixels as Cairo makes them and textures take them: premultiplied ARGB, the top row first.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    PixelRect Area() const { return {0, 0, _width, _height}; }
    std::uint32_t& At(int x, int y) { return _pixels[y * _width + x]; }
    std::uint32_t At(int x, int y) const { return _pixels[y * _width + x]; }
    const std::uint32_t* Data() const { return _pixels.data(); }

    // A context that draws on these pixels.
    CairoContext Open();

    // The smallest rectangle that holds every pixel that is not clear.
    PixelRect Ink() const;
    // A few rectangles of whole cells that hold all the ink but that of the outermost pixels. An
    // opaque one is so for a pixel beyond its edges too, as far as filtering reaches; those come
    // first.
    std::vector<BitmapPatch> Patches(int cell) const;
    // The pixels of `part`; those outside `valid` repeat the nearest one inside it.
    Bitmap Cut(const PixelRect& part, const PixelRect& valid) const;
    void TurnGrey();
    void Unpremultiply();

private:
    enum class Cover { Clear, Partial, Opaque };

    Cover CoverOf(const PixelRect& rect) const;

    int _width = 0;
    int _height = 0;
    std::vector<std::uint32_t> _pixels;
};

}  // namespace snug
