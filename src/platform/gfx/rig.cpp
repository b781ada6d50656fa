/*
 * Turns a drawing's pieces into nested JSON objects. Two methods call each other to walk the tree:
 * one gathers the pieces under a given parent, the other describes a piece and asks for those
 * under it, one level deeper. Each position is relative to the parent's pivot, so nesting the
 * objects adds the offsets up again.
 */
#include "platform/gfx/rig.h"

#include <fmt/format.h>

#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/gfx/art/drawing_library.h"

namespace snug {
namespace {

// Turns pixels with y down into units with y up: a pivot one unit's worth of pixels right of its
// parent's and two units' worth below gives x 1, y -2. Subtracting from 0, where negating would
// give -0, keeps a level pivot at plain 0.
Json PositionOf(Vec2 pivot, Vec2 parentPivot, float z) {
    const Vec2 offset = (pivot - parentPivot) / kPixelsPerUnit;
    return Json::Array{offset.x, 0 - offset.y, z};
}

class RigBuilder {
public:
    RigBuilder(const std::string& path, DrawingRecipe recipe)
        : _path(path), _recipe(std::move(recipe)) {}

    Json Build() const {
        Json children = Below(nullptr, 1);
        const auto seat = PointAttribute(_recipe.Document().Root(), "data-seat");
        // A piece with the id "seat", at whatever depth, wins over the root's attribute.
        if (seat && !std::ranges::count(Pieces(), "seat", &SvgElement::id)) {
            children.Set("seat",
                         Json::Object({{"position", PositionOf(*seat, _recipe.Origin(), 0)}}));
        }
        return children;
    }

private:
    const std::vector<SvgElement>& Pieces() const { return _recipe.Document().Pieces(); }

    // A null parent stands for the drawing itself: it picks the pieces that have no parent and
    // measures them from the origin.
    Json Below(const SvgElement* parent, int depth) const {
        const Vec2 parentPivot = parent ? _recipe.PivotOf(*parent) : _recipe.Origin();
        Json children = Json::Object();
        for (const SvgElement& piece : Pieces()) {
            if (_recipe.ParentOf(piece) == parent) {
                children.Set(piece.id, Describe(piece, parentPivot, depth));
            }
        }
        return children;
    }

    Json Describe(const SvgElement& piece, Vec2 parentPivot, int depth) const {
        const float z = piece.Numbers("data-z", 1).value_or(std::vector{0.0f})[0];
        const bool isShown = _recipe.IsShown(piece);
        Json object =
            Json::Object({{"position", PositionOf(_recipe.PivotOf(piece), parentPivot, z)},
                          {"active", isShown}});
        // Finery that this coat goes without shows only where a clip says so, and the animator
        // that plays it has it rehearsed again.
        if (!isShown && piece.Attribute("data-finery") == "true") {
            object.Set("rehearsedHidden", false);
        }
        if (const auto tag = piece.Attribute("data-tag")) {
            object.Set("tag", *tag);
        }
        if (!piece.empty) {
            // `order` is the piece's index in the document, so the fourth piece gets 3. The
            // subtraction needs `piece` to refer into that very vector; a copy would break it.
            const Json sprite = Json::Object({{"drawing", PathOf(piece)},
                                              {"order", &piece - Pieces().data()},
                                              {"rigDepth", depth}});
            object.Set("components", Json::Object({{"Sprite", sprite}}));
        }
        if (Json children = Below(&piece, depth + 1); children.Size() > 0) {
            object.Set("children", std::move(children));
        }
        return object;
    }

    std::string PathOf(const SvgElement& piece) const {
        return fmt::format("{}#{}{}{}", _path.file, piece.id, _path.recolours.empty() ? "" : "?",
                           _path.recolours);
    }

    DrawingPath _path;
    DrawingRecipe _recipe;
};

}  // namespace

Json ExpandRig(const std::string& drawingPath) {
    // Stands outside the try, so an error from resolving the path leaves as it was thrown; only
    // runtime errors from Build are rethrown with the path.
    const RigBuilder builder(drawingPath, Runtime::Service<DrawingLibrary>().Resolve(drawingPath));
    try {
        return builder.Build();
    } catch (const std::runtime_error& error) {
        throw ContentError(drawingPath, error.what());
    }
}

}  // namespace snug
