/*
 * Works out where a recipe's drawing is centred, what frames it and which pieces are painted. A
 * crop counts before a piece, and a piece before the whole canvas. Pieces hang from each other by
 * name, and a hidden one takes with it all that hangs from it.
 */
#include "platform/gfx/art/drawing_recipe.h"

#include <stdexcept>

namespace snug {
namespace {

Vec2 CentreOf(const SvgRect& rect) {
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

const SvgElement* NamedParent(const SvgDocument& document, const SvgElement& element) {
    // A missing or empty name means the origin, as "root" does; an unknown one makes Piece throw.
    const std::string name = element.Attribute("data-parent").value_or("");
    return name.empty() || name == "root" ? nullptr : &document.Piece(name);
}

}  // namespace

std::optional<Vec2> PointAttribute(const SvgElement& element, std::string_view name) {
    const auto numbers = element.Numbers(name, 2);
    return numbers ? std::optional(Vec2((*numbers)[0], (*numbers)[1])) : std::nullopt;
}

std::optional<SvgRect> RectAttribute(const SvgElement& element, std::string_view name) {
    const auto numbers = element.Numbers(name, 4);
    if (!numbers) {
        return std::nullopt;
    }
    return SvgRect{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
}

Vec2 DrawingRecipe::Origin() const {
    return PointAttribute(Document().Root(), "data-origin").value_or(CentreOf(Document().Canvas()));
}

Vec2 DrawingRecipe::PivotOf(const SvgElement& element) const {
    if (const auto pivot = PointAttribute(element, "data-pivot")) {
        return *pivot;
    }
    const auto cell = RectAttribute(element, "data-cell");
    return cell ? CentreOf(*cell) : Origin();
}

Vec2 DrawingRecipe::Pivot() const {
    if (crop) {
        return CentreOf(*crop);
    }
    return piece ? PivotOf(*piece) : Origin();
}

std::optional<SvgRect> DrawingRecipe::Frame() const {
    if (crop) {
        return crop;
    }
    // A piece without a cell gives nothing here, which is what makes SvgArtwork measure its ink.
    return piece ? RectAttribute(*piece, "data-cell") : Document().Canvas();
}

const SvgElement* DrawingRecipe::ParentOf(const SvgElement& element) const {
    const SvgElement* parent = NamedParent(Document(), element);
    std::size_t depth = 0;
    for (const SvgElement* above = parent; above; above = NamedParent(Document(), *above)) {
        // A chain without a repeat cannot have more links than there are pieces. If two pieces
        // name each other, the third step throws.
        if (++depth > Document().Pieces().size()) {
            throw std::runtime_error("the piece \"" + element.id +
                                     "\" hangs from a ring of pieces");
        }
    }
    return parent;
}

bool DrawingRecipe::IsShown(const SvgElement& element) const {
    const auto found = shown.find(&element);
    return found != shown.end() ? found->second : !element.IsHidden();
}

std::vector<const SvgElement*> DrawingRecipe::DrawnPieces() const {
    // A piece that was asked for is drawn even if it is hidden.
    if (piece) {
        return {piece};
    }
    std::vector<const SvgElement*> drawn;
    for (const SvgElement& element : Document().Pieces()) {
        const SvgElement* above = &element;
        // Ends at null only if the piece and all above it are shown. ParentOf throws on a ring,
        // which would otherwise keep this loop going.
        while (above && IsShown(*above)) {
            above = ParentOf(*above);
        }
        if (!above) {
            drawn.push_back(&element);
        }
    }
    return drawn;
}

}  // namespace snug
