#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/gfx/render/polygon_list.h"

namespace snug {

// Cuts a frame's polygons to the boxes that are to be painted, and lays them in draws for the
// device. A piece joins the latest draw with its brush where no draw since overlaps it; where one
// does, that draw of its brush moves after the draws since, if none of them overlaps it, and the
// piece joins it there. Only pieces that overlap nothing between them change places, so the
// picture stays the same with fewer draws and fewer changes of texture. The thread that cuts a
// frame owns it until the device flushes: the device's helper while the last frame is being
// shown, else the main thread.
class Batcher {
public:
    // The most boxes that a batch keeps of where its pieces lie; past them, the nearest grows.
    static constexpr std::size_t kMostBoxes = 16;

    struct Batch {
        Brush brush;
        Box bounds;
        // About its pieces, each within one of them.
        std::array<Box, kMostBoxes> boxes;
        std::size_t boxCount = 0;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;

        bool Overlaps(const Box& box) const;
        bool Overlaps(const Batch& other) const;
        void Take(const Box& box);
    };

    // Whether the device blends premultiplied colours, which the corners' bytes then are.
    explicit Batcher(bool premultiplied) : _premultiplied(premultiplied) {}

    // Lays what lies within the boxes, which are apart, after the background where no opaque
    // polygon covers them, for a target of that height. Returns the pixels that the polygons
    // fill, when they are counted.
    double Cut(float height, const Color& background, const PolygonList& polygons,
               std::span<const Box> boxes, bool countsFilled);
    std::span<const Batch> Batches() const { return std::span(_batches).first(_batchCount); }
    // The batches' vertices and indices one after another, for a drawer to take at once.
    void Join();
    std::span<const SDL_Vertex> JoinedVertices() const { return _vertices; }
    std::span<const int> JoinedIndices() const { return _indices; }
    // Once they are drawn.
    void Clear() { _batchCount = 0; }

private:
    void Lay(float height, const Brush& brush, std::span<const RenderVertex> corners,
             const Box& bounds);
    Batch& BatchFor(const Brush& brush, const Box& bounds);

    bool _premultiplied;
    // Kept for their room, as are the batches past the count.
    std::vector<Batch> _batches;
    std::size_t _batchCount = 0;
    std::vector<RenderVertex> _clipped;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    // The colour of the last corner laid, and its bytes for the device.
    Color _lastColor;
    SDL_Color _lastBytes{255, 255, 255, 255};
};

}  // namespace snug
