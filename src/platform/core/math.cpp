/*
 * Reads colours from hexadecimal text and inverts 2D transforms.
 */
#include "platform/core/math.h"

#include <charconv>

namespace snug {

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#')) {
        text.remove_prefix(1);
    }
    unsigned value = 0;
    const char* end = text.data() + text.size();
    if ((text.size() != 6 && text.size() != 8) ||
        std::from_chars(text.data(), end, value, 16).ptr != end) {
        return std::nullopt;
    }
    // For "FF000080" the shift leaves FF0000, and the low byte gives an opacity of 128/255.
    return text.size() == 6 ? Hex(value) : Hex(value >> 8, float(value & 255) / 255);
}

Affine Affine::Inverse() const {
    const float determinant = Determinant();
    Affine inverse;
    if (std::abs(determinant) > 1e-12f) {
        inverse.x = Vec2(y.y, -x.y) / determinant;
        inverse.y = Vec2(-y.x, x.x) / determinant;
    }
    // Uses the axes set above; for a flat transform they are still the identity, which leaves just
    // -origin.
    inverse.origin = -inverse.ApplyToDirection(origin);
    return inverse;
}

}  // namespace snug
