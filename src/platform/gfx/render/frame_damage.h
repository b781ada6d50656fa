#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gfx/art/bitmap.h"
#include "platform/gfx/render/polygon_list.h"

namespace snug {

// Finds what must be painted again on a kept frame: the pixels under every polygon that is new,
// moved, changed, reordered or gone since the last frame, or that lies over texels written since.
// A polygon that stays as it was, in the same order among the others, leaves its pixels alone.
class FrameDamage {
public:
    // The texels of `rect` on a texture of that size have changed.
    void MarkWritten(const SDL_Texture* texture, const PixelRect& rect, Vec2 textureSize);
    // The next frame is damaged all over, as when the kept one is lost.
    void Invalidate() { _isValid = false; }

    // Compares a frame with the last and keeps it for the next call. The boxes, in whole screen
    // pixels and apart from each other, cover every pixel that differs; none when nothing does.
    std::vector<Box> Next(const PolygonList& polygons, const Box& screen, const Color& background);
    // Boxes apart from each other, in whole pixels, that cover all of some that may overlap.
    static std::vector<Box> Cover(const std::vector<Box>& boxes, const Box& screen);

private:
    struct Seen {
        std::uint64_t key;
        Box bounds;
        // Over texels written since the last frame, so that it cannot be kept.
        bool isOverWritten;
    };

    bool IsOverWritten(const PolygonList::Polygon& polygon,
                       std::span<const RenderVertex> corners) const;
    // Marks the polygons of both frames that are alike and in the same order.
    void MatchAlike(const std::vector<Seen>& now, std::vector<bool>& keptBefore,
                    std::vector<bool>& keptNow);

    std::vector<Seen> _before;
    // Each frame's keys, sorted with their places; kept for their room.
    std::vector<std::pair<std::uint64_t, std::size_t>> _keysBefore;
    std::vector<std::pair<std::uint64_t, std::size_t>> _keysNow;
    // Whether _keysNow holds those of _before.
    bool _hasSortedBefore = false;
    Color _background;
    Box _screen;
    bool _isValid = false;
    std::uint64_t _frame = 0;
    // In the textures' own 0 to 1 across.
    std::unordered_map<const SDL_Texture*, std::vector<Box>> _written;
};

}  // namespace snug
