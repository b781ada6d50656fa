#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/gfx/art/svg_document.h"

namespace snug {

// An SVG file, and what has been measured of it for all the drawings that are made from it.
struct SvgSource {
    explicit SvgSource(std::string text) : document(std::move(text)) {}

    const SvgDocument document;
    // Measured on any thread, under the lock.
    std::mutex extentsLock;
    std::map<const SvgElement*, SvgRect> pieceExtents;
};

// What a drawing's path comes to, once every derivation on its way has been followed. Points are
// the canvas's own, y down.
struct DrawingRecipe {
    std::shared_ptr<SvgSource> source;
    // Null for the whole file.
    const SvgElement* piece = nullptr;
    // The recolours.
    std::string css;
    // Pieces that are shown or hidden against the file's word.
    std::map<const SvgElement*, bool> shown;
    std::optional<SvgRect> crop;

    const SvgDocument& Document() const { return source->document; }

    // The file's floor point.
    Vec2 Origin() const;
    Vec2 PivotOf(const SvgElement& element) const;
    Vec2 Pivot() const;
    // The crop, cell or canvas; none for a piece that goes by its own bounds.
    std::optional<SvgRect> Frame() const;

    // Null for a piece that hangs from the origin. Throws if pieces hang from each other in a ring.
    const SvgElement* ParentOf(const SvgElement& element) const;
    bool IsShown(const SvgElement& element) const;
    // The one piece, or all those that are shown and hang from none that is hidden.
    std::vector<const SvgElement*> DrawnPieces() const;
};

// An attribute written "x y", or "x y w h".
std::optional<Vec2> PointAttribute(const SvgElement& element, std::string_view name);
std::optional<SvgRect> RectAttribute(const SvgElement& element, std::string_view name);

}  // namespace snug
