#include "platform/widgets/rect.h"

#include "platform/core/registry.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/text.h"

namespace snug {

SNUG_COMPONENT(Rect, Component, SNUG_FIELDS(anchor, pivot, size, margin, opacity, clip, floats));

namespace {

// What an anchor spans of its parent, in shares: a point, a line or the whole.
Box SpanOf(Anchor anchor) {
    constexpr float kMid = 0.5f;
    const auto point = [](float x, float y) { return Box{{x, y}, {x, y}}; };
    static const Box kSpans[] = {
        point(kMid, kMid),
        point(0, kMid),
        point(1, kMid),
        point(kMid, 1),
        point(kMid, 0),
        point(0, 1),
        point(1, 1),
        point(0, 0),
        point(1, 0),
        {{0, 0}, {1, 1}},
        {{0, kMid}, {1, kMid}},
        {{kMid, 0}, {kMid, 1}},
        {{0, 1}, {1, 1}},
        {{0, 0}, {1, 0}},
        {{0, 0}, {0, 1}},
        {{1, 0}, {1, 1}},
    };
    return kSpans[static_cast<int>(anchor)];
}

}  // namespace

Vec2 ShareOf(Anchor anchor) {
    return SpanOf(anchor).Centre();
}

Box Margins::Inside(const Box& box) const {
    return {box.min + Vec2(left, bottom), box.max - Vec2(right, top)};
}

void ReadField(const FieldSource& from, Margins& value) {
    const Json& json = from.json;
    if (json.Size() == 4) {
        value = {json[0].AsFloat(), json[1].AsFloat(), json[2].AsFloat(), json[3].AsFloat()};
        return;
    }
    const Vec2 sides = ReadVec2(json);
    value = {sides.x, sides.y, sides.x, sides.y};
}

Box Rect::BoundsOf(const Object& object) {
    if (const Rect* rect = object.Peek<Rect>()) {
        return rect->Bounds();
    }
    const bool fillsScreen = !object.Parent() || object.Peek<Canvas>();
    return Box::Around({0, 0}, fillsScreen ? Canvas::Size() : BoundsOf(*object.Parent()).Size());
}

Box Rect::ScreenBoundsOf(const Object& object) {
    return (Canvas::ToScreen() * object.WorldTransform()).Apply(BoundsOf(object));
}

Vec2 Rect::Measure(Vec2 room) const {
    const Vec2 stretched = glm::max(room - margin.Total(), Vec2(0));
    const Vec2 wanted = glm::mix(size, stretched, SpanOf(anchor).Size());
    // Each layout asks this of every child, at every frame: comparing classes by their records
    // compares their names, where the kept answers of a cast cost next to nothing. Both classes
    // are final, so that being one is being of that very class.
    static_assert(std::is_final_v<Layout> && std::is_final_v<Text>);
    for (const auto& owned : Owner().Components()) {
        if (const Layout* layout = object_detail::As<Layout>(owned.get())) {
            return layout->Fit(wanted);
        }
        if (Text* text = object_detail::As<Text>(owned.get())) {
            return text->Fit(wanted);
        }
    }
    return wanted;
}

void Rect::PlaceWithin(const Box& room) {
    _laidSize = Measure(room.Size());
    const Box span = SpanOf(anchor);
    const Box inside = margin.Inside(room);
    Owner().SetAnchorOffset(inside.min + inside.Size() * (span.min + span.Size() * pivot));
}

void Rect::PlaceAt(const Box& place) {
    _laidSize = place.Size();
    Owner().SetAnchorOffset(place.min + _laidSize * pivot);
}

}  // namespace snug
