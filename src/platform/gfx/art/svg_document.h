#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace snug {

// A rectangle as an SVG file writes one: in the canvas's px, y down.
struct SvgRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// The root of an SVG file, or one of the elements directly below it or below its <defs>.
struct SvgElement {
    std::string id;
    std::map<std::string, std::string, std::less<>> attributes;
    // Its whole markup, within the document's text.
    std::string_view markup;
    // A group with nothing in it.
    bool empty = false;

    std::optional<std::string> Attribute(std::string_view name) const;
    // None without the attribute; throws unless it holds exactly `count` numbers.
    std::optional<std::vector<float>> Numbers(std::string_view name, std::size_t count) const;
    bool IsHidden() const { return Attribute("data-hidden") == "true"; }
};

// An SVG file cut into its top-level pieces, so that a small document can be put together for any
// choice of them. It never changes, so any thread may read it.
class SvgDocument {
public:
    // Throws if the text is not a well-formed SVG with a size.
    explicit SvgDocument(std::string text);
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    const SvgElement& Root() const { return _root; }
    const SvgRect& Canvas() const { return _canvas; }
    // What is drawn, in file order.
    const std::vector<SvgElement>& Pieces() const { return _pieces; }
    // Throws if there is no such piece.
    const SvgElement& Piece(std::string_view id) const;
    bool HasClass(const std::string& name) const;

    // A document that shows `view` of the canvas with only these pieces and the definitions they
    // use. `css` overrides the file's own styles.
    std::string Compose(std::span<const SvgElement* const> pieces, std::string_view css,
                        const SvgRect& view) const;

private:
    class Parser;

    void CollectDefinitions(std::string_view markup, std::set<const char*>& included,
                            std::string& definitions) const;

    std::string _text;
    SvgElement _root;
    SvgRect _canvas;
    std::vector<SvgElement> _pieces;
    std::string _styles;
    std::set<std::string> _classes;
    // For every id in the file, the markup of the piece or definition that holds it, sorted by id,
    // the ids within `_ids`.
    std::string _ids;
    std::vector<std::pair<std::string_view, std::string_view>> _holders;
};

}  // namespace snug
