/*
 * Gives callers one handle over whatever artwork stands behind a drawing. Load takes its artwork
 * from the run's DrawingLibrary and FromPicture wraps a bitmap, while bounds and rendering are
 * passed on to the artwork. Paths, borders and `data-` attributes exist only for SVG artwork, so
 * those methods go through AsSvg and give an empty answer for the rest.
 */
#include "platform/gfx/drawing.h"

#include <fmt/format.h>

#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/gfx/art/drawing_library.h"
#include "platform/gfx/art/picture_artwork.h"
#include "platform/gfx/art/svg_artwork.h"

namespace snug {
namespace {

// Null for an empty drawing as well as for a picture, since a dynamic_cast of null is null.
const SvgArtwork* AsSvg(const Drawing& drawing) {
    return dynamic_cast<const SvgArtwork*>(drawing.Source().get());
}

// Reads a `data-` attribute that is a place on the canvas, and gives it from the pivot.
template <class Result, class Read>
std::optional<Result> PlaceOf(const Drawing& drawing, std::string_view name, Read read) try {
    const SvgArtwork* svg = AsSvg(drawing);
    const std::string attribute = fmt::format("data-{}", name);
    const auto place = svg ? read(svg->HolderOf(attribute), attribute) : std::nullopt;
    return place ? std::optional(svg->FromCanvas(*place)) : std::nullopt;
} catch (const std::runtime_error& error) {
    // The reader's error does not say which drawing it came from, so it is thrown again with the
    // path.
    throw ContentError(drawing.Path(), error.what());
}

}  // namespace

Drawing Drawing::Load(std::string_view path) {
    return path.empty() ? Drawing() : Drawing(Runtime::Service<DrawingLibrary>().Load(path));
}

bool Drawing::IsAnyMeasuring() {
    DrawingLibrary* library = Runtime::ServiceIfAny<DrawingLibrary>();
    return library && library->IsMeasuring();
}

bool Drawing::Exists(std::string_view path) {
    try {
        // An empty path loads as no drawing and so counts as not existing. Errors other than
        // ContentError still reach the caller.
        return static_cast<bool>(Load(path));
    } catch (const ContentError&) {
        return false;
    }
}

Drawing Drawing::FromPicture(const Picture& picture) {
    return picture.IsEmpty() ? Drawing() : Drawing(std::make_shared<PictureArtwork>(picture));
}

const std::string& Drawing::Path() const {
    static const std::string kNone;
    const SvgArtwork* svg = AsSvg(*this);
    return svg ? svg->Path() : kNone;
}

Drawing Drawing::Recoloured(std::string_view recolours) const {
    if (Path().empty() || recolours.empty()) {
        return *this;
    }
    // The first recolour follows a '?' and later ones a '&': "a" with "main=teal" gives
    // "a?main=teal", and adding "spot=none" gives "a?main=teal&spot=none".
    const char joint = Path().find('?') == std::string::npos ? '?' : '&';
    return Load(fmt::format("{}{}{}", Path(), joint, recolours));
}

Box Drawing::Bounds() const {
    return _artwork ? _artwork->Bounds() : Box{};
}

Vec2 Drawing::Size() const {
    return Bounds().Size();
}

Picture Drawing::ToPicture(const Box& part, int side, const Color& backdrop) const {
    Bitmap bitmap(side, side);
    if (_artwork) {
        _artwork->Render(part, bitmap);
    }
    Picture picture(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The bitmap's rows run from the top and the picture's from the bottom: with a side of
            // 4, row 0 reads bitmap row 3.
            const std::uint32_t ink = bitmap.At(x, side - 1 - y);
            const auto over = [ink](int shift, float behind) {
                // The ink's channels are already multiplied by its alpha, so only the backdrop is
                // scaled, by what the alpha leaves. Ink 0x80404040 over a backdrop channel of 1
                // gives 64 + 127 = 191.
                return std::uint8_t((ink >> shift & 0xFF) + behind * float(0xFF - (ink >> 24)));
            };
            picture.Set(x, y,
                        {over(16, backdrop.r), over(8, backdrop.g), over(0, backdrop.b), 0xFF});
        }
    }
    return picture;
}

std::optional<Slices> Drawing::Borders() const {
    const SvgArtwork* svg = AsSvg(*this);
    return svg ? svg->Borders() : std::nullopt;
}

std::optional<std::string> Drawing::Data(std::string_view name) const {
    const SvgArtwork* svg = AsSvg(*this);
    const std::string attribute = fmt::format("data-{}", name);
    return svg ? svg->HolderOf(attribute).Attribute(attribute) : std::nullopt;
}

std::optional<Vec2> Drawing::DataPoint(std::string_view name) const {
    return PlaceOf<Vec2>(*this, name, PointAttribute);
}

std::optional<Box> Drawing::DataBox(std::string_view name) const {
    return PlaceOf<Box>(*this, name, RectAttribute);
}

}  // namespace snug
