#include "platform/gfx/art/svg_artwork.h"

#include <librsvg/rsvg.h>

#include "platform/core/log.h"

namespace snug {
namespace {

// Finding a piece's ink takes a rendering, of no more than this many pixels to a side.
constexpr float kMaxMeasuringSide = 1024;

// One use of librsvg on one composed document. What goes wrong is logged under the drawing's path.
class Rsvg {
public:
    Rsvg(const std::string& path, const std::string& text) : _path(path) {
        _handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()),
                                            text.size(), &_error);
    }
    ~Rsvg() {
        if (_error) {
            Log::Error("{}: {}", _path, _error->message);
        }
        g_clear_error(&_error);
        g_clear_object(&_handle);
    }
    Rsvg(const Rsvg&) = delete;
    Rsvg& operator=(const Rsvg&) = delete;

    void Render(Bitmap& bitmap) {
        if (_handle) {
            const RsvgRectangle all{0, 0, double(bitmap.Width()), double(bitmap.Height())};
            rsvg_handle_render_document(_handle, bitmap.Open().get(), &all, &_error);
        }
    }

    // Takes no account of clip paths.
    SvgRect Ink(const SvgRect& view) {
        const RsvgRectangle all{0, 0, view.width, view.height};
        RsvgRectangle ink{};
        RsvgRectangle outline{};
        if (_handle) {
            rsvg_handle_get_geometry_for_layer(_handle, nullptr, &all, &ink, &outline, &_error);
        }
        return {view.x + float(ink.x), view.y + float(ink.y), float(ink.width), float(ink.height)};
    }

private:
    const std::string& _path;
    GError* _error = nullptr;
    RsvgHandle* _handle = nullptr;
};

}  // namespace

SvgArtwork::SvgArtwork(std::string path, DrawingRecipe recipe)
    : _path(std::move(path)),
      _recipe(std::move(recipe)),
      _pieces(_recipe.DrawnPieces()),
      _pivot(_recipe.Pivot()) {
    if (const auto frame = _recipe.Frame()) {
        _isFramed = true;
        _extent = _bounds = FromCanvas(*frame);
        std::call_once(_extentFound, [] {});
        std::call_once(_boundsFound, [] {});
        _hasExtent = true;
        _hasBounds = true;
    }
    // A file's slices are measured from its canvas, so they mean nothing to one of its pieces.
    const SvgElement& sliced = _recipe.piece ? *_recipe.piece : _recipe.Document().Root();
    if (const auto widths = sliced.Numbers("data-slice", 4)) {
        _borders = Slices{(*widths)[0], (*widths)[1], (*widths)[2], (*widths)[3]};
    }
}

const SvgElement& SvgArtwork::HolderOf(std::string_view attribute) const {
    const SvgElement* piece = _recipe.piece;
    return piece && piece->attributes.contains(attribute) ? *piece : _recipe.Document().Root();
}

Vec2 SvgArtwork::FromCanvas(Vec2 point) const {
    return {point.x - _pivot.x, _pivot.y - point.y};
}

Box SvgArtwork::FromCanvas(const SvgRect& rect) const {
    return {FromCanvas(Vec2(rect.x, rect.y + rect.height)),
            FromCanvas(Vec2(rect.x + rect.width, rect.y))};
}

Box SvgArtwork::Extent() const {
    if (!_hasExtent.load(std::memory_order_acquire)) {
        std::call_once(_extentFound, [this] {
            _extent = FromCanvas(MeasurePiece());
            _hasExtent.store(true, std::memory_order_release);
        });
    }
    return _extent;
}

SvgRect SvgArtwork::MeasurePiece() const {
    SvgSource& source = *_recipe.source;
    {
        const std::scoped_lock held(source.extentsLock);
        if (const auto known = source.pieceExtents.find(_recipe.piece);
            known != source.pieceExtents.end()) {
            return known->second;
        }
    }
    // Unlocked, so that the pieces of one file are measured side by side: two recolours of one
    // piece may both measure it, and find the same. Any fill stands for all recolours, also of
    // the shapes that have none in the file.
    const SvgDocument& document = _recipe.Document();
    const SvgRect ink =
        Rsvg(_path, document.Compose(_pieces, "*{fill:#000!important}", document.Canvas()))
            .Ink(document.Canvas());
    const std::scoped_lock held(source.extentsLock);
    return source.pieceExtents.try_emplace(_recipe.piece, ink).first->second;
}

Box SvgArtwork::Bounds() const {
    if (_hasBounds.load(std::memory_order_acquire)) {
        return _bounds;
    }
    std::call_once(_boundsFound, [this] {
        const Box extent = Extent();
        if (extent.IsEmpty()) {
            _bounds = Box{};
            _hasBounds.store(true, std::memory_order_release);
            return;
        }
        const Box area{glm::floor(extent.min), glm::ceil(extent.max)};
        const Vec2 pixels = glm::min(area.Size(), kMaxMeasuringSide);
        Bitmap bitmap(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
        Render(area, bitmap);
        const PixelRect ink = bitmap.Ink();
        const Vec2 topLeft(area.min.x, area.max.y);
        const Vec2 step = area.Size() / pixels * Vec2(1, -1);
        _bounds = Box{topLeft + step * Vec2(ink.x, ink.Bottom()),
                      topLeft + step * Vec2(ink.Right(), ink.y)};
        _hasBounds.store(true, std::memory_order_release);
    });
    return _bounds;
}

void SvgArtwork::Measure() const {
    Bounds();
}

std::optional<Vec2> SvgArtwork::GridPoint() const {
    return _isFramed ? std::nullopt : std::optional(FromCanvas(Vec2(0, 0)));
}

void SvgArtwork::Render(const Box& part, Bitmap& bitmap) const {
    const SvgRect view{_pivot.x + part.min.x, _pivot.y - part.max.y, part.Size().x, part.Size().y};
    Rsvg(_path, _recipe.Document().Compose(_pieces, _recipe.css, view)).Render(bitmap);
}

}  // namespace snug
