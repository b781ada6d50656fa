/*
 * Turns drawings, texts, fills and lines into polygons for the renderer. A call for an image drops
 * what lies outside the innermost clip, chooses a scale, gets a raster of that scale through
 * RasterFor and lays it as quads. A rehearsal takes the same path, but RasterFor then only has the
 * cache prepare the pixels and returns null, which ends the call. The clips form a stack whose
 * first entry stands for the screen, so each PushClip needs its PopClip. The usual scale has to be
 * set before drawings are painted at their own size.
 */
#include "platform/gfx/painter.h"

#include <array>
#include <numbers>

#include "platform/gfx/render/raster_quads.h"
#include "platform/gfx/render/renderer.h"
#include "platform/gfx/screen.h"
#include "platform/gfx/text.h"

namespace snug {
namespace {

// What has a size of its own is rasterised at the usual scale times a power of this...
const float kScaleStep = std::cbrt(2.0f);
// ...taking the next one up, unless it is within this part of a step of the one below.
constexpr float kStepSlack = 0.3f;
constexpr float kMinScale = 1.0f / 64;
// How far beyond each edge of the screen a rehearsal looks, in screens.
constexpr Vec2 kRehearsalMargin{0.4f, 0.25f};
constexpr int kMaxRepeats = 4096;

// Mirrored images and half turns count as upright, but quarter turns do not. The tolerance is
// relative, so it holds at every scale.
bool IsUpright(const Affine& transform) {
    constexpr float kTolerance = 1e-4f;
    return std::abs(transform.x.y) <= kTolerance * std::abs(transform.x.x) &&
           std::abs(transform.y.x) <= kTolerance * std::abs(transform.y.y);
}

// Halves round up wherever they lie, so that pieces on one grid all move the same way.
Vec2 WholePixels(Vec2 point) {
    // Adding 0.51 rather than 0.5 also lifts a half that arithmetic left slightly short: 2.495
    // goes to 3, while 2.48 goes to 2.
    return glm::floor(point + 0.51f);
}

// One scale must serve both axes; a raster that is much too fine for one of them would glitter.
float ScaleOf(Vec2 scales) {
    // Scales of 1.5 and 1 give 1.5, but 4 and 1 give 2, twice the smaller.
    return std::min(std::max(scales.x, scales.y), 2 * std::min(scales.x, scales.y));
}

// The transform that stretches one box over another.
Affine Stretch(const Box& from, const Box& to) {
    const Vec2 scale = to.Size() / from.Size();
    return {{scale.x, 0}, {0, scale.y}, to.min - from.min * scale};
}

// Lays an upright raster texel for pixel, if it is within a pixel of that size anyway.
std::optional<Affine> Aligned(const Raster& raster, const Affine& toScreen) {
    // A raster 64 pixels wide that would cover 10.3 to 74.7 on screen is laid from 10 to 74
    // instead.
    const Box onScreen = toScreen.Apply(raster.Area());
    const Vec2 misfit = glm::abs(onScreen.Size() - raster.PixelSize());
    if (!IsUpright(toScreen) || std::max(misfit.x, misfit.y) > 1) {
        return std::nullopt;
    }
    const Vec2 scale =
        raster.PixelSize() / raster.Area().Size() * glm::sign(Vec2(toScreen.x.x, toScreen.y.y));
    // Placing the centre, not a corner, keeps a mirrored image in the same box, as its scale is
    // negative.
    const Vec2 centre = WholePixels(onScreen.min) + raster.PixelSize() / 2.0f;
    return Affine{{scale.x, 0}, {0, scale.y}, centre - raster.Area().Centre() * scale};
}

// The four lines that cut one axis into three slices.
using Cuts = std::array<Vec2, 4>;

// The third cut never falls below the second, so borders too big for the box leave an empty
// middle, not a negative one.
Cuts CutsOf(const Box& box, Vec2 lowBorders, Vec2 highBorders) {
    const Vec2 low = box.min + lowBorders;
    return {box.min, low, glm::max(low, box.max - highBorders), box.max};
}

}  // namespace

Painter::Painter(Renderer& renderer, Mode mode) : _renderer(renderer), _mode(mode) {
    // On a screen of 1000 by 800, a rehearsal's first clip runs from (-400, -200) to (1400, 1000).
    const Vec2 margin = IsRehearsal() ? Screen::Size() * kRehearsalMargin : Vec2(0);
    _clips.push_back({-margin, Screen::Size() + margin});
}

const Raster* Painter::RasterFor(const std::shared_ptr<const Artwork>& artwork, float scale,
                                 const Box& part, const Paint& paint) {
    // Written as a negation so that a scale that is not a number is turned away too. Clear paint
    // needs no pixels in a frame, but a rehearsal still prepares them, ready for when the image
    // fades in.
    if (!(scale >= kMinScale) || artwork->Extent().IsEmpty() ||
        (paint.color.a <= 0 && !IsRehearsal())) {
        return nullptr;
    }
    const RasterCache::Need need{artwork, std::min(scale, artwork->MaxScale()),
                                 paint.material == SpriteMaterial::Grey, part};
    if (IsRehearsal()) {
        _renderer.Cache().Prepare(need);
        return nullptr;
    }
    return &_renderer.Cache().Find(need);
}

void Painter::DrawArtwork(const std::shared_ptr<const Artwork>& artwork, const Affine& toScreen,
                          float scale, const Paint& paint, const std::optional<Box>& within) {
    // The visible area in the artwork's own space, which tells the cache what part is needed.
    const Box seen = toScreen.Inverse().Apply(_clips.back());
    const Raster* raster = RasterFor(artwork, scale, seen, paint);
    if (!raster) {
        return;
    }
    const std::optional<Affine> aligned = paint.snap ? Aligned(*raster, toScreen) : std::nullopt;
    RasterQuads quads(_renderer.Polygons(), *raster, aligned.value_or(toScreen), paint);
    if (aligned) {
        quads.SetAligned();
    }
    if (within) {
        quads.KeepWithin(*within);
    }
    // Source and target are the same box, because the transform alone carries the artwork to the
    // screen.
    quads.Lay(raster->Area(), raster->Area());
}

float Painter::SteppedScale(const Affine& toScreen, const Paint& paint) const {
    const float scale = paint.detail > 0 ? paint.detail : ScaleOf(toScreen.Scale());
    // Steps keep a slowly zooming drawing on one raster for a while. With a usual scale of 1 and
    // steps of about 1.26, a scale of 1.05 is 0.21 steps up and stays at 1, while 1.1 is 0.41
    // steps up and takes 1.26. A scale of zero comes out as zero, which RasterFor turns away.
    const float steps = std::log(scale / _usualScale) / std::log(kScaleStep);
    return _usualScale * std::pow(kScaleStep, std::ceil(steps - kStepSlack));
}

void Painter::Draw(const Drawing& drawing, const Affine& toScreen, const Paint& paint) {
    if (drawing && Sees(toScreen, drawing.Source()->Extent())) {
        DrawSeen(drawing, toScreen, paint);
    }
}

void Painter::DrawSeen(const Drawing& drawing, const Affine& toScreen, const Paint& paint) {
    DrawArtwork(drawing.Source(), toScreen, SteppedScale(toScreen, paint), paint, std::nullopt);
}

void Painter::Draw(const Drawing& drawing, const Affine& toScreen, const Box& box,
                   const Paint& paint, float borderScale) {
    DrawPart(drawing, toScreen, box, box, paint, borderScale);
}

void Painter::DrawPart(const Drawing& drawing, const Affine& toScreen, const Box& box,
                       const Box& part, const Paint& paint, float borderScale) {
    if (box.IsEmpty() || part.IsEmpty() || !Sees(toScreen, part) || drawing.Bounds().IsEmpty()) {
        return;
    }
    const bool isWhole = part.Contains(box.min) && part.Contains(box.max);
    if (drawing.Borders()) {
        DrawSliced(drawing, toScreen, box, isWhole ? std::nullopt : std::optional(part), paint,
                   borderScale);
        return;
    }
    const Affine artToScreen = toScreen * Stretch(drawing.Bounds(), box);
    // The part has to be in the artwork's space here: in a box 200 wide over art 100 wide, a part
    // from 0 to 50 becomes 0 to 25. DrawSliced takes it in the box's space instead.
    DrawArtwork(drawing.Source(), artToScreen, ScaleOf(artToScreen.Scale()), paint,
                isWhole ? std::nullopt : std::optional(MapBox(part, box, drawing.Bounds())));
}

void Painter::DrawSliced(const Drawing& drawing, const Affine& toScreen, const Box& box,
                         const std::optional<Box>& part, const Paint& paint, float borderScale) {
    const Slices slices = *drawing.Borders();
    const Box bounds = drawing.Bounds();
    const Vec2 low(slices.left, slices.bottom);
    const Vec2 high(slices.right, slices.top);
    // The borders keep their shape: they shrink together to fit, and where one axis has none (a
    // ribbon), they follow that axis's stretch.
    for (const int axis : {0, 1}) {
        // A ribbon 40 high with no top or bottom border, in a box 60 high, gets side borders at
        // 1.5 times their size, whatever the caller asked for.
        if (low[axis] + high[axis] == 0) {
            borderScale = box.Size()[axis] / bounds.Size()[axis];
        }
    }
    // Borders of 20 and 20 in a box 30 wide allow 0.75, so each takes 15.
    const Vec2 room = box.Size() / glm::max(low + high, kMinScale);
    borderScale = std::min({borderScale, room.x, room.y});

    // The pixels are made for the borders, not for the stretched middle.
    const float scale = ScaleOf(toScreen.Scale()) * borderScale;
    const Raster* raster = RasterFor(drawing.Source(), scale, bounds, paint);
    if (!raster) {
        return;
    }
    Cuts source = CutsOf(bounds, low, high);
    Cuts target = CutsOf(box, low * borderScale, high * borderScale);
    // The raster may not have the scale asked for, as RasterFor caps it. Only when the two agree
    // does a texel match a pixel.
    const bool isAtRest = std::abs(raster->Scale() / scale - 1) < 1e-3f;
    if (paint.snap && isAtRest && IsUpright(toScreen)) {
        // Whole texels on whole pixels keep the corners as crisp as they were drawn.
        const Vec2 texel = raster->Area().Size() / raster->PixelSize();
        // Both sides use the same whole count: a border of 10.6 texels becomes 10 texels laid on
        // 10 pixels.
        const Vec2 lowTexels = glm::floor(low / texel);
        const Vec2 highTexels = glm::floor(high / texel);
        const Box onScreen = toScreen.Apply(box);
        const Box snapped =
            toScreen.Inverse().Apply(Box{WholePixels(onScreen.min), WholePixels(onScreen.max)});
        const Vec2 pixel = Vec2(1 / ScaleOf(toScreen.Scale()));
        source = CutsOf(bounds, lowTexels * texel, highTexels * texel);
        target = CutsOf(snapped, lowTexels * pixel, highTexels * pixel);
    }

    RasterQuads quads(_renderer.Polygons(), *raster, toScreen, paint);
    if (part) {
        quads.KeepWithin(*part);
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto slice = [&](const Cuts& cuts) {
                return Box{{cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y}};
            };
            // Borders that meet in the middle leave one line of texels to stretch.
            Box from = slice(source);
            from.max = glm::max(from.max, from.min + kMinScale);
            quads.Lay(from, slice(target));
        }
    }
}

void Painter::DrawSector(const Drawing& drawing, const Affine& toScreen, const Box& box,
                         float amount, const Paint& paint) {
    if (box.IsEmpty() || !Sees(toScreen, box) || drawing.Bounds().IsEmpty()) {
        return;
    }
    const float scale = ScaleOf(toScreen.Scale() * box.Size() / drawing.Size());
    // Asked for before `amount` is looked at, so a rehearsal prepares a timer that stands at zero
    // too.
    const Raster* raster = RasterFor(drawing.Source(), scale, drawing.Bounds(), paint);
    // Zero turns points up and a quarter points right, which is clockwise with y up.
    const auto direction = [](float turns) {
        const float angle = turns * 2 * std::numbers::pi_v<float>;
        return Vec2(std::sin(angle), std::cos(angle));
    };
    // Each wedge spans at most half a turn. An amount of 0.7 lays one from 0 to 0.5 and another
    // from 0.5 to 0.7; zero lays none.
    for (const float start : {0.0f, 0.5f}) {
        if (raster && amount > start) {
            RasterQuads quads(_renderer.Polygons(), *raster, toScreen, paint);
            quads.KeepWedge(box.Centre(), direction(start),
                            direction(std::min(amount, start + 0.5f)));
            quads.Lay(drawing.Bounds(), box);
        }
    }
}

void Painter::DrawTiled(const Drawing& drawing, const Affine& toScreen, const Box& box, Vec2 offset,
                        const Paint& paint) {
    const Box bounds = drawing.Bounds();
    const Box seen = box.Intersection(toScreen.Inverse().Apply(_clips.back()));
    if (bounds.IsEmpty() || seen.IsEmpty()) {
        return;
    }
    const Vec2 size = bounds.Size();
    // Only the fraction of the offset counts: 0.25 and 1.25 both start a pattern 100 wide 25 to
    // the left of the box.
    const Vec2 start = box.min - glm::fract(offset) * size;
    // Only repeats that meet the visible area are laid. With a start of -25, a size of 100 and 0
    // to 200 in sight, they are the 3 from index 0.
    const Vec2 first = glm::floor((seen.min - start) / size);
    const Vec2 count = glm::ceil((seen.max - start) / size) - first;
    // Too many repeats, or a count that is not a number, paint nothing at all.
    if (!(count.x * count.y <= kMaxRepeats)) {
        return;
    }
    const float scale = SteppedScale(toScreen, paint);
    for (int row = 0; row < static_cast<int>(count.y); ++row) {
        for (int column = 0; column < static_cast<int>(count.x); ++column) {
            const Vec2 index = first + Vec2(column, row);
            const Box repeat{start + index * size, start + (index + 1.0f) * size};
            const Box part = MapBox(seen, repeat, bounds);
            if (const Raster* raster = RasterFor(drawing.Source(), scale, part, paint)) {
                RasterQuads quads(_renderer.Polygons(), *raster, toScreen, paint);
                quads.KeepWithin(box);
                quads.Lay(bounds, repeat);
            }
        }
    }
}

void Painter::DrawText(const TextLayout& text, const Affine& toScreen, const Color& color,
                       const Paint& paint) {
    if (text.IsEmpty() || !Sees(toScreen, text.Reach())) {
        return;
    }
    Paint faded = paint;
    // The letters' artwork already has their colour but ignores its alpha, so the alpha is applied
    // here.
    faded.color.a *= color.a;
    DrawArtwork(text.Letters(color), toScreen * Affine::From(text.Origin(), 0, Vec2(1)),
                ScaleOf(toScreen.Scale()), faded, std::nullopt);
}

void Painter::Fill(const Affine& toScreen, const Box& box, const Color& color) {
    if (IsRehearsal() || color.a <= 0 || box.IsEmpty() || !Sees(toScreen, box)) {
        return;
    }
    const auto corner = [&](float x, float y) {
        return RenderVertex{toScreen.Apply(Vec2(x, y)), {}, color};
    };
    _renderer.Polygons().Add(
        {}, std::array{corner(box.min.x, box.min.y), corner(box.max.x, box.min.y),
                       corner(box.max.x, box.max.y), corner(box.min.x, box.max.y)});
}

void Painter::DrawLine(std::span<const Vec2> points, const Affine& toScreen, float width,
                       const Color& color) {
    if (IsRehearsal()) {
        return;
    }
    // A solid core between two strips, each a pixel wide, that fade to nothing.
    const float pixels = width * ScaleOf(toScreen.Scale());
    const float core = std::max(pixels - 1, 0.0f) / 2;
    const std::array offsets{-core - 1, -core, core, core + 1};
    const Color solid = color.WithAlpha(color.a * Clamp01(pixels));
    const std::array colors{color.WithAlpha(0), solid, solid, color.WithAlpha(0)};

    const auto corner = [&](std::size_t point, std::size_t edge) {
        // The direction at a point runs between its neighbours, so the two segments that meet
        // there share their corners and leave no gap. An end point uses its one neighbour.
        const Vec2 along = toScreen.ApplyToDirection(
            points[std::min(point + 1, points.size() - 1)] - points[point > 0 ? point - 1 : 0]);
        // The floor avoids a division by zero where the neighbours coincide; the line then narrows
        // to nothing at that point.
        const Vec2 across = Vec2(-along.y, along.x) / std::max(glm::length(along), kMinScale);
        return RenderVertex{
            toScreen.Apply(points[point]) + across * offsets[edge], {}, colors[edge]};
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        for (std::size_t edge = 0; edge + 1 < offsets.size(); ++edge) {
            _renderer.Polygons().Add({}, std::array{corner(i, edge), corner(i + 1, edge),
                                                    corner(i + 1, edge + 1), corner(i, edge + 1)});
        }
    }
}

void Painter::PushClip(const Box& screenBox) {
    // Boxes that do not meet leave an empty clip, under which Sees is false for everything.
    _clips.push_back(_clips.back().Intersection(screenBox));
    ApplyClip();
}

void Painter::PopClip() {
    // The first clip stays, so a surplus PopClip does nothing.
    if (_clips.size() > 1) {
        _clips.pop_back();
        ApplyClip();
    }
}

void Painter::ApplyClip() {
    if (!IsRehearsal()) {
        // With only the first clip left, the polygons are not clipped at all.
        _renderer.Polygons().SetClip(_clips.size() > 1 ? std::optional(_clips.back())
                                                       : std::nullopt);
    }
}

bool Painter::Sees(const Affine& toScreen, const Box& box) const {
    return !_clips.back().IsEmpty() && toScreen.Apply(box).Overlaps(_clips.back());
}

}  // namespace snug
