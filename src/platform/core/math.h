#pragma once

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

namespace snug {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

constexpr float kPixelsPerUnit = 20;

inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Goes `share` of the way from one value to another, and never past it.
template <class T>
T Lerp(const T& from, const T& to, float share) {
    return from + (to - from) * Clamp01(share);
}

// The distance on the screen's plane: depth does not count.
inline float Distance(Vec2 a, Vec2 b) {
    return glm::distance(a, b);
}

inline Vec2 MoveTowards(Vec2 from, Vec2 to, float step) {
    const float distance = Distance(from, to);
    return distance <= step ? to : from + (to - from) * (step / distance);
}

// A span of numbers, written [min, max] in content.
struct Range {
    float min = 0;
    float max = 0;

    float Clamp(float value) const { return std::max(min, std::min(value, max)); }
    bool Contains(float value) const { return value >= min && value <= max; }
};

// An upright rectangle.
struct Box {
    Vec2 min{0};
    Vec2 max{0};

    static Box Around(Vec2 centre, Vec2 size) {
        return {centre - size / 2.0f, centre + size / 2.0f};
    }
    Vec2 Size() const { return max - min; }
    Vec2 Centre() const { return (min + max) / 2.0f; }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool Overlaps(const Box& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
               other.min.y <= max.y;
    }
    Box Union(const Box& other) const {
        return {glm::min(min, other.min), glm::max(max, other.max)};
    }
    Box Intersection(const Box& other) const {
        return {glm::max(min, other.min), glm::min(max, other.max)};
    }
    bool operator==(const Box&) const = default;
};

// Red, green, blue and opacity from 0 to 1, not premultiplied. White unless told otherwise.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        return {float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255,
                alpha};
    }
    // Reads "RRGGBB" or "RRGGBBAA", with or without a leading '#'.
    static std::optional<Color> Parse(std::string_view text);

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

// A 2D transform: where the two axes and the origin end up.
struct Affine {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{0, 0};

    // Scales, then turns anticlockwise, then moves.
    static Affine From(Vec2 position, float degrees, Vec2 scale) {
        if (degrees == 0) {
            return {{scale.x, 0}, {0, scale.y}, position};
        }
        const float cos = std::cos(glm::radians(degrees));
        const float sin = std::sin(glm::radians(degrees));
        return {Vec2(cos, sin) * scale.x, Vec2(-sin, cos) * scale.y, position};
    }

    Vec2 Apply(Vec2 point) const { return ApplyToDirection(point) + origin; }
    Vec2 ApplyToDirection(Vec2 direction) const { return x * direction.x + y * direction.y; }
    // The smallest upright box around the transformed one.
    Box Apply(const Box& box) const {
        const Vec2 size = box.Size();
        return Box::Around(Apply(box.Centre()), glm::abs(x) * size.x + glm::abs(y) * size.y);
    }
    Affine operator*(const Affine& inner) const {
        return {ApplyToDirection(inner.x), ApplyToDirection(inner.y), Apply(inner.origin)};
    }
    // A transform that flattens everything has no inverse; only its move is undone.
    Affine Inverse() const;
    float Determinant() const { return x.x * y.y - x.y * y.x; }
    Vec2 Scale() const { return {glm::length(x), glm::length(y)}; }
};

}  // namespace snug
