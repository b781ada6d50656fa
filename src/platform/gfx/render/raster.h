#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/core/worker_pool.h"
#include "platform/gfx/art/artwork.h"
#include "platform/gfx/render/texture_atlas.h"

namespace snug {

// A rectangle of a texture, and what it covers in px of art.
struct RasterPatch {
    Box area;
    // The texture coordinates of the area's lower left and upper right corners.
    Box uv;
    bool isOpaque = false;
};

// One rectangle of a raster's pixels.
struct RasterTile {
    // What a worker hands back: the tile's pixels without their clear margins, in a border of one
    // pixel of their surroundings, so that filtering shows no seam between tiles.
    struct Pixels {
        Bitmap bitmap;
        PixelRect kept;
        std::vector<BitmapPatch> patches;
    };

    // Within the raster, and the same in px of art.
    PixelRect rect;
    Box area;
    long lastUsed = 0;
    // The cache's count of whole rehearsals when it was last used.
    long lastPass = 0;

    // While it is being made.
    std::shared_ptr<WorkerJob> job;
    std::shared_ptr<Pixels> pixels;

    // Once it is made. A tile that turned out clear has no slot.
    bool isReady = false;
    std::unique_ptr<TextureSlot> slot;
    RasterPatch ink;
    // For a large tile, the same again in parts, of which the clear ones are left out.
    std::vector<RasterPatch> patches;
};

// An artwork's pixels at one scale. They are cut into tiles that are made and dropped one by one,
// so that a backdrop costs only what is near the screen. It holds the artwork weakly, and so do the
// jobs that make its tiles: a job that comes to an artwork that is gone makes nothing.
class Raster {
public:
    Raster(const std::shared_ptr<const Artwork>& artwork, float scale, bool grey);

    float Scale() const { return _scale; }
    bool IsGrey() const { return _grey; }
    // What the pixels cover, in px of art, and how many they are.
    const Box& Area() const { return _area; }
    Vec2 PixelSize() const { return _pixelSize; }
    std::span<const RasterTile> Tiles() const { return _tiles; }

    // Each of these is about the tiles that touch `part`.

    // Takes in what the workers have finished, and says whether nothing is missing.
    bool Collect(const Box& part, TextureAtlas& atlas);
    // Whether Collect would find nothing missing, though it takes nothing in.
    bool IsComplete(const Box& part) const;
    void Request(const Box& part, WorkerPool& workers, bool first);
    // Waits for what has been requested, and lends a hand.
    void Finish(const Box& part);
    void MarkUsed(const Box& part, long frame, long pass);

    // Drops the tiles that have long been out of use, and says whether any are left.
    bool Sweep(long frame);
    // Drops one tile, which will be made again when it is next needed.
    void Drop(std::size_t tile);

    // The run of frames in which this scale has been asked for.
    long wantedSince = 0;
    long lastWanted = -2;

private:
    Box AreaOf(const PixelRect& rect) const;
    void Accept(RasterTile& tile, TextureAtlas& atlas) const;

    std::weak_ptr<const Artwork> _artwork;
    // Only a name: the artwork's family may be gone.
    const void* _family;
    float _scale;
    bool _grey;
    bool _hasHardEdges = false;
    Box _area;
    Vec2 _pixelSize{};
    std::vector<RasterTile> _tiles;
};

}  // namespace snug
