/*
 * Paints an artwork at one scale as a grid of tiles, in worker jobs, and places the results in a
 * texture atlas. Request gives a tile its job and a pixel buffer shared with it; Collect hands
 * finished jobs to Accept, which makes their tiles ready. MarkUsed stamps the tiles in use, and
 * Sweep drops those whose stamp is too old, after which Request can start them anew.
 */
#include "platform/gfx/render/raster.h"

#include <algorithm>

namespace snug {
namespace {

// With its border, a whole tile is 512 pixels to a side.
constexpr int kTileSide = 510;
// Tiles of this many pixels are divided, by cells of this side, into clear, opaque and other parts.
constexpr int kLeastPatchedPixels = 128 * 128;
constexpr int kPatchCell = 32;
// How many frames a tile outlives its last use. A large one goes sooner.
constexpr long kSharedTileLife = 30 * 60;
constexpr long kLoneTileLife = 4 * 60;
// Keeps a size that is whole but for rounding errors from gaining a pixel.
constexpr float kSlack = 0.01f;

// `area` is the tile's, border included; `valid` is the part of that which is not beyond a hard
// edge.
RasterTile::Pixels MakePixels(const Artwork& artwork, const PixelRect& rect, const Box& area,
                              const PixelRect& valid, bool grey) {
    // One pixel of border on each side, so bitmap pixel (1, 1) is the tile's own first pixel.
    Bitmap bitmap(rect.width + 2, rect.height + 2);
    artwork.Render(area, bitmap);
    const PixelRect ink = bitmap.Ink();
    const PixelRect kept = ink.Grown(1).Within(bitmap.Area().Grown(-1));
    if (ink.IsEmpty() || kept.IsEmpty()) {
        return {};
    }
    RasterTile::Pixels pixels;
    pixels.bitmap = bitmap.Cut(kept.Grown(1), valid);
    pixels.kept = {rect.x + kept.x - 1, rect.y + kept.y - 1, kept.width, kept.height};
    if (kept.width * kept.height >= kLeastPatchedPixels) {
        pixels.patches = pixels.bitmap.Patches(kPatchCell);
    }
    if (grey) {
        pixels.bitmap.TurnGrey();
    }
    return pixels;
}

}  // namespace

Raster::Raster(const std::shared_ptr<const Artwork>& artwork, float scale, bool grey)
    : _artwork(artwork),
      _family(artwork->Family()),
      _scale(scale),
      _grey(grey),
      _area(artwork->Extent()) {
    // The edges move out to whole pixels counted from the grid point, and then one further. At
    // scale 2, with the grid point at 0 and x from 0.3 to 5.2, they run from -1 to 12: 13 pixels
    // over -0.5 to 6.
    if (const auto grid = artwork->GridPoint()) {
        const Vec2 first = glm::floor((_area.min - *grid) * scale) - 1.0f;
        const Vec2 last = glm::ceil((_area.max - *grid) * scale) + 1.0f;
        _area = {*grid + first / scale, *grid + last / scale};
        _pixelSize = last - first;
    } else {
        _hasHardEdges = true;
        // Here the area stays as it is and the pixels are fitted to it: 10.3 becomes 11 pixels,
        // 10.005 becomes 10, and the thinnest artwork still gets one.
        _pixelSize = glm::max(glm::ceil(_area.Size() * scale - kSlack), 1.0f);
    }
    const PixelRect all{0, 0, static_cast<int>(_pixelSize.x), static_cast<int>(_pixelSize.y)};
    for (int y = 0; y < all.height; y += kTileSide) {
        for (int x = 0; x < all.width; x += kTileSide) {
            RasterTile& tile = _tiles.emplace_back();
            tile.rect = PixelRect{x, y, kTileSide, kTileSide}.Within(all);
            tile.area = AreaOf(tile.rect);
        }
    }
}

// Pixel rows count down while the artwork's y goes up, so the rectangle's bottom gives the box's
// least y. A rectangle may reach past the raster, as a border does; lerp then extrapolates.
Box Raster::AreaOf(const PixelRect& rect) const {
    const auto point = [&](int x, int y) {
        return Vec2(std::lerp(_area.min.x, _area.max.x, static_cast<float>(x) / _pixelSize.x),
                    std::lerp(_area.max.y, _area.min.y, static_cast<float>(y) / _pixelSize.y));
    };
    return {point(rect.x, rect.Bottom()), point(rect.Right(), rect.y)};
}

bool Raster::Collect(const Box& part, TextureAtlas& atlas) {
    bool isComplete = true;
    for (RasterTile& tile : _tiles) {
        if (!tile.isReady && tile.area.Overlaps(part)) {
            if (tile.job && tile.job->IsDone()) {
                Accept(tile, atlas);
            } else {
                // A tile that was not requested counts as missing too, and nothing here waits for
                // a job.
                isComplete = false;
            }
        }
    }
    return isComplete;
}

bool Raster::IsComplete(const Box& part) const {
    return std::ranges::all_of(_tiles, [&](const RasterTile& tile) {
        return tile.isReady || !tile.area.Overlaps(part) || (tile.job && tile.job->IsDone());
    });
}

void Raster::Accept(RasterTile& tile, TextureAtlas& atlas) const {
    if (RasterTile::Pixels& pixels = *tile.pixels; !pixels.kept.IsEmpty()) {
        tile.slot = atlas.Add(std::move(pixels.bitmap), _family);
        const PixelRect& slot = tile.slot->Rect();
        const Vec2 texture(tile.slot->TextureWidth(), tile.slot->TextureHeight());
        // Patches count from the corner of the cut bitmap, where the kept part begins at (1, 1);
        // hence the offsets of one. The slot must be set first, as it gives the texture
        // coordinates.
        const auto place = [&](const BitmapPatch& patch) {
            const PixelRect texels = patch.rect.Moved(slot.x, slot.y);
            return RasterPatch{AreaOf(patch.rect.Moved(pixels.kept.x - 1, pixels.kept.y - 1)),
                               {Vec2(texels.x, texels.Bottom()) / texture,
                                Vec2(texels.Right(), texels.y) / texture},
                               patch.isOpaque};
        };
        tile.ink = place({{1, 1, pixels.kept.width, pixels.kept.height}, false});
        tile.patches.resize(pixels.patches.size());
        std::ranges::transform(pixels.patches, tile.patches.begin(), place);
    }
    tile.job.reset();
    tile.pixels.reset();
    tile.isReady = true;
}

void Raster::Request(const Box& part, WorkerPool& workers, bool first) {
    for (RasterTile& tile : _tiles) {
        if (tile.isReady || tile.job || !tile.area.Overlaps(part)) {
            continue;
        }
        // The whole raster in this tile's bitmap pixels: for a tile at x 510 it starts at -509,
        // which makes bitmap pixel 1 raster pixel 510.
        const PixelRect all{1 - tile.rect.x, 1 - tile.rect.y, static_cast<int>(_pixelSize.x),
                            static_cast<int>(_pixelSize.y)};
        tile.pixels = std::make_shared<RasterTile::Pixels>();
        // The job captures values and a share of the pixels, not the raster, which therefore need
        // not outlive it. If the artwork is gone by then, the pixels stay empty and Accept takes
        // the tile as blank.
        tile.job = std::make_shared<WorkerJob>(
            [pixels = tile.pixels, weakArtwork = _artwork, rect = tile.rect, grey = _grey,
             area = AreaOf(tile.rect.Grown(1)), valid = _hasHardEdges ? all : all.Grown(1)] {
                if (const std::shared_ptr<const Artwork> artwork = weakArtwork.lock()) {
                    *pixels = MakePixels(*artwork, rect, area, valid, grey);
                }
            });
        workers.Add(tile.job, first);
    }
}

void Raster::Finish(const Box& part) {
    // Each of these jobs gets its Attempt before the first gets its Finish. The tiles become ready
    // only with a later Collect.
    for (const auto step : {&WorkerJob::Attempt, &WorkerJob::Finish}) {
        for (RasterTile& tile : _tiles) {
            if (tile.job && tile.area.Overlaps(part)) {
                std::invoke(step, tile.job);
            }
        }
    }
}

void Raster::MarkUsed(const Box& part, long frame, long pass) {
    for (RasterTile& tile : _tiles) {
        if (tile.area.Overlaps(part)) {
            tile.lastUsed = frame;
            tile.lastPass = pass;
        }
    }
}

// Request sets no stamp, so MarkUsed has to go with it, or a Sweep may drop the new job. A large
// tile last used at frame 100 still stands at 340 and goes at 341; so does one whose job is not
// yet collected. False means that no tile holds anything any more.
bool Raster::Sweep(long frame) {
    bool holdsAny = false;
    for (std::size_t index = 0; index < _tiles.size(); ++index) {
        const RasterTile& tile = _tiles[index];
        const bool isLarge = tile.job || (tile.slot && tile.slot->IsLarge());
        if (frame - tile.lastUsed > (isLarge ? kLoneTileLife : kSharedTileLife)) {
            Drop(index);
        }
        holdsAny = holdsAny || tile.isReady || tile.job;
    }
    return holdsAny;
}

void Raster::Drop(std::size_t tile) {
    RasterTile& dropped = _tiles.at(tile);
    dropped.job.reset();
    dropped.pixels.reset();
    dropped.slot.reset();
    dropped.isReady = false;
}

}  // namespace snug
