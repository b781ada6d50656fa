#include "platform/gfx/render/batcher.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace snug {
namespace {

// How many draws back a piece may join one with its brush. Each draw costs a software driver
// microseconds, while looking further back costs each piece more than it saves.
constexpr std::size_t kBatchLookBack = 32;

bool IsInside(const Box& inner, const Box& outer) {
    return outer.Contains(inner.min) && outer.Contains(inner.max);
}

double AreaOf(const Box& box) {
    return box.IsEmpty() ? 0 : double(box.Size().x) * box.Size().y;
}

Uint8 Byte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

// How much a box grows to take in another.
double GrowthOf(const Box& box, const Box& taken) {
    return AreaOf(box.Union(taken)) - AreaOf(box);
}

SDL_Color Bytes(const Color& color, bool premultiplied) {
    const float factor = premultiplied ? std::min(color.a, 1.0f) : 1;
    return {Byte(color.r * factor), Byte(color.g * factor), Byte(color.b * factor), Byte(color.a)};
}

}  // namespace

bool Batcher::Batch::Overlaps(const Box& box) const {
    return bounds.Overlaps(box) && std::any_of(boxes.begin(), boxes.begin() + boxCount,
                                               [&](const Box& mine) { return mine.Overlaps(box); });
}

bool Batcher::Batch::Overlaps(const Batch& other) const {
    return bounds.Overlaps(other.bounds) &&
           std::any_of(boxes.begin(), boxes.begin() + boxCount,
                       [&](const Box& mine) { return other.Overlaps(mine); });
}

void Batcher::Batch::Take(const Box& box) {
    bounds = boxCount == 0 ? box : bounds.Union(box);
    if (boxCount < kMostBoxes) {
        boxes[boxCount++] = box;
        return;
    }
    Box* nearest = &boxes[0];
    double least = GrowthOf(*nearest, box);
    for (Box& mine : boxes) {
        if (const double growth = GrowthOf(mine, box); growth < least) {
            nearest = &mine;
            least = growth;
        }
    }
    *nearest = nearest->Union(box);
}

double Batcher::Cut(float height, const Color& background, const PolygonList& polygons,
                    std::span<const Box> boxes, bool countsFilled) {
    // Where an opaque polygon is to cover the box, as a room's back wall does, a software
    // rasteriser would fill those pixels twice.
    const Brush ground{.blend = Brush::Blend::Replace};
    for (const Box& damaged : boxes) {
        for (const Box& box : Uncovered(damaged, polygons.Covers())) {
            const auto corner = [&](float x, float y) {
                return RenderVertex{{x, y}, {}, background.WithAlpha(1)};
            };
            Lay(height, ground,
                std::array{corner(box.min.x, box.min.y), corner(box.max.x, box.min.y),
                           corner(box.max.x, box.max.y), corner(box.min.x, box.max.y)},
                box);
        }
    }
    // Each polygon is cut to the boxes, rather than the device to each box in turn, so that the
    // batches stay as long as they are.
    double filled = 0;
    for (const PolygonList::Polygon& polygon : polygons.Polygons()) {
        const std::span<const RenderVertex> corners = polygons.CornersOf(polygon);
        const Box& bounds = polygon.bounds;
        // Most of what moves lies within the boxes, and crosses from one to another: whole, it
        // costs the device one polygon rather than a cut one for each box. The boxes are apart
        // and in whole pixels, so that the areas that they take of the whole pixels about it add
        // up exactly.
        const Box pixels{glm::floor(bounds.min), glm::ceil(bounds.max)};
        bool isNear = false;
        double covered = 0;
        for (const Box& box : boxes) {
            if (box.Overlaps(bounds)) {
                isNear = true;
                covered += AreaOf(pixels.Intersection(box));
            }
        }
        if (!isNear) {
            continue;
        }
        if (covered == AreaOf(pixels) && !pixels.IsEmpty() &&
            (!polygon.clip || IsInside(bounds, *polygon.clip))) {
            Lay(height, polygon.brush, corners, bounds);
            filled += countsFilled ? PolygonArea(corners) : 0;
            continue;
        }
        for (const Box& box : boxes) {
            const Box area = polygon.clip ? polygon.clip->Intersection(box) : box;
            if (area.IsEmpty() || !area.Overlaps(bounds)) {
                continue;
            }
            std::span<const RenderVertex> piece = corners;
            Box pieceBounds = bounds;
            if (!IsInside(bounds, area)) {
                ClipPolygon(corners, area, _clipped);
                piece = _clipped;
                pieceBounds = bounds.Intersection(area);
            }
            if (!piece.empty()) {
                Lay(height, polygon.brush, piece, pieceBounds);
                filled += countsFilled ? PolygonArea(piece) : 0;
            }
        }
    }
    return filled;
}

void Batcher::Lay(float height, const Brush& brush, std::span<const RenderVertex> corners,
                  const Box& bounds) {
    Batch& batch = BatchFor(brush, bounds);
    const int first = static_cast<int>(batch.vertices.size());
    for (const RenderVertex& corner : corners) {
        // Most corners have the colour of the one before.
        if (!(corner.color == _lastColor)) {
            _lastColor = corner.color;
            _lastBytes = Bytes(corner.color, _premultiplied);
        }
        batch.vertices.push_back({{corner.position.x, height - corner.position.y},
                                  _lastBytes,
                                  {corner.uv.x, corner.uv.y}});
    }
    for (int last = first + 2; last < static_cast<int>(batch.vertices.size()); ++last) {
        batch.indices.insert(batch.indices.end(), {first, last - 1, last});
    }
}

void Batcher::Join() {
    _vertices.clear();
    _indices.clear();
    for (const Batch& batch : Batches()) {
        const int first = static_cast<int>(_vertices.size());
        _vertices.insert(_vertices.end(), batch.vertices.begin(), batch.vertices.end());
        for (const int index : batch.indices) {
            _indices.push_back(first + index);
        }
    }
}

Batcher::Batch& Batcher::BatchFor(const Brush& brush, const Box& bounds) {
    const std::size_t oldest = _batchCount - std::min(_batchCount, kBatchLookBack);
    std::size_t index = _batchCount;
    for (; index > oldest; --index) {
        Batch& batch = _batches[index - 1];
        if (batch.brush == brush) {
            batch.Take(bounds);
            return batch;
        }
        if (batch.Overlaps(bounds)) {
            break;
        }
    }
    // A draw of the brush before the one that overlaps the piece may go after all that came since,
    // where none of it overlaps that draw: it is then the latest, and the piece joins it.
    for (; index > oldest; --index) {
        if (_batches[index - 1].brush == brush) {
            const auto moved = _batches.begin() + static_cast<std::ptrdiff_t>(index - 1);
            const auto end = _batches.begin() + static_cast<std::ptrdiff_t>(_batchCount);
            if (std::none_of(moved + 1, end,
                             [&](const Batch& since) { return since.Overlaps(*moved); })) {
                std::rotate(moved, moved + 1, end);
                Batch& batch = _batches[_batchCount - 1];
                batch.Take(bounds);
                return batch;
            }
            break;
        }
    }
    if (_batchCount == _batches.size()) {
        _batches.emplace_back();
    }
    Batch& batch = _batches[_batchCount++];
    batch.brush = brush;
    batch.boxCount = 0;
    batch.Take(bounds);
    batch.vertices.clear();
    batch.indices.clear();
    return batch;
}

}  // namespace snug
