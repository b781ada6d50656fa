/*
 * Splits an SVG text into the pieces directly under its root, its definitions, styles and class
 * names, and composes new SVG texts from chosen pieces. The parser makes one pass and notes where
 * each element starts and ends, so markup is kept as views into the document's own text, which
 * must not change or move afterwards. Compose joins the pieces' markup with the definitions that
 * they refer to, directly or through others, and leaves out the rest.
 */
#include "platform/gfx/art/svg_document.h"

#include <expat.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace snug {
namespace {

constexpr float kMaxCoordinate = 100000;

// Other elements under the root, such as gradients, do not become pieces, but can still be
// referred to by id.
constexpr std::array<std::string_view, 11> kDrawnElements = {
    "g",        "path",    "rect", "circle", "ellipse", "line",
    "polyline", "polygon", "use",  "text",   "image"};

// The root's attributes that a composed document sets for itself.
constexpr std::array<std::string_view, 6> kPlacingAttributes = {"x",      "y",       "width",
                                                                "height", "viewBox", "overflow"};

bool IsAmong(std::span<const std::string_view> names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

// Expat hands over attribute values with their entities decoded, so they must be encoded again
// before they are written between double quotes. A quote becomes "&#34;".
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (char letter : text) {
        if (letter == '"' || letter == '&' || letter == '<') {
            escaped += fmt::format("&#{};", static_cast<int>(letter));
        } else {
            escaped += letter;
        }
    }
    return escaped;
}

SvgRect CanvasOf(const SvgElement& root) {
    SvgRect canvas;
    // The viewBox decides if there is one. Otherwise width and height must be plain numbers:
    // "100px" throws in Numbers, and a missing one counts as 0 and is refused below.
    if (const auto box = root.Numbers("viewBox", 4)) {
        canvas = {(*box)[0], (*box)[1], (*box)[2], (*box)[3]};
    } else {
        canvas.width = root.Numbers("width", 1).value_or(std::vector{0.0f})[0];
        canvas.height = root.Numbers("height", 1).value_or(std::vector{0.0f})[0];
    }
    if (canvas.width <= 0 || canvas.height <= 0) {
        throw std::runtime_error("the drawing has no size");
    }
    return canvas;
}

}  // namespace

std::optional<std::string> SvgElement::Attribute(std::string_view name) const {
    const auto found = attributes.find(name);
    return found == attributes.end() ? std::nullopt : std::optional(found->second);
}

// An absent attribute gives nothing, but a malformed one throws, so that a slip in the file is not
// taken for an omission. "10, 20" passes for a count of 2, while "10 20px" stops at the "p" and
// throws.
std::optional<std::vector<float>> SvgElement::Numbers(std::string_view name,
                                                      std::size_t count) const {
    const auto text = Attribute(name);
    if (!text) {
        return std::nullopt;
    }
    constexpr std::string_view kSeparators = " ,";
    std::vector<float> numbers;
    std::size_t at = text->find_first_not_of(kSeparators);
    while (at != std::string::npos) {
        float number = 0;
        const auto [end, error] =
            std::from_chars(text->data() + at, text->data() + text->size(), number);
        // Written as a negation so that NaN, which from_chars accepts, fails as well. Breaking off
        // leaves the position on the bad number, which the check after the loop takes as the sign
        // of failure.
        if (error != std::errc() || !(std::abs(number) <= kMaxCoordinate)) {
            break;
        }
        numbers.push_back(number);
        at = text->find_first_not_of(kSeparators, end - text->data());
    }
    if (at != std::string::npos || numbers.size() != count) {
        throw std::runtime_error(fmt::format("{}=\"{}\" is not {} number(s)", name, *text, count));
    }
    return numbers;
}

// Fills a document from expat's callbacks, which must not throw.
class SvgDocument::Parser {
public:
    explicit Parser(SvgDocument& document) : _document(document) {}

    void Run() {
        XML_SetUserData(_xml.get(), this);
        XML_SetElementHandler(
            _xml.get(),
            [](void* self, const char* name, const char** attributes) {
                static_cast<Parser*>(self)->Open(name, attributes);
            },
            [](void* self, const char* name) { static_cast<Parser*>(self)->Close(name); });
        const std::string& text = _document._text;
        // The whole text goes in as one final buffer, so expat's byte positions are also offsets
        // into it.
        if (XML_Parse(_xml.get(), text.data(), static_cast<int>(text.size()), 1) != XML_STATUS_OK) {
            throw std::runtime_error(fmt::format("line {}: {}",
                                                 XML_GetCurrentLineNumber(_xml.get()),
                                                 XML_ErrorString(XML_GetErrorCode(_xml.get()))));
        }
        if (!_isSvg) {
            throw std::runtime_error("not an SVG drawing");
        }
        // Has to wait until the parse has gathered every id.
        KeepHolders();
    }

private:
    // The root is at depth 1, so pieces are at 2, and definitions inside "defs" at 3. Whatever
    // lies deeper belongs to the markup of the element around it.
    int ElementDepth() const { return _inDefinitions ? 3 : 2; }

    void Open(std::string_view name, const char** attributes) {
        ++_depth;
        if (_depth == 2 && name == "defs") {
            _inDefinitions = true;
            return;
        }
        if (_depth == 1) {
            _isSvg = name == "svg";
        } else if (_depth == ElementDepth()) {
            _element = {};
            _start = XML_GetCurrentByteIndex(_xml.get());
            // Also drops the root's own id, which has no markup to stand for it.
            _ids.clear();
        }
        // A group counts as empty until a child opens, as the child's greater depth makes this
        // false again.
        _element.empty = _depth == ElementDepth() && name == "g";
        for (; *attributes != nullptr; attributes += 2) {
            Note(attributes[0], attributes[1]);
        }
    }

    void Note(std::string_view name, const char* value) {
        // Deeper elements give only their ids and classes; their attributes stay in the markup.
        if (_depth <= ElementDepth()) {
            (_depth == 1 ? _document._root : _element).attributes.emplace(name, value);
        }
        if (name == "id") {
            _ids.emplace_back(value);
        } else if (name == "class") {
            std::istringstream words(value);
            for (std::string word; words >> word;) {
                _document._classes.insert(word);
            }
        }
    }

    void Close(std::string_view name) {
        // With "defs" open the kept depth is 3, so a close at depth 2 that gets past this test is
        // that of "defs" itself.
        if (_depth == ElementDepth()) {
            Keep(name);
        } else if (_depth == 2) {
            _inDefinitions = false;
        }
        --_depth;
    }

    void Keep(std::string_view name) {
        // At a close, expat's position is that of the end tag, so its length is added to take the
        // tag in.
        const auto end = XML_GetCurrentByteIndex(_xml.get()) + XML_GetCurrentByteCount(_xml.get());
        _element.markup = std::string_view(_document._text).substr(_start, end - _start);
        for (std::string& id : _ids) {
            // An id deep inside an element stands for the whole element, so a reference to it
            // brings in everything around it.
            _held.emplace_back(std::move(id), _element.markup);
        }
        // Styles are set aside with their tags, also those inside "defs", since every composed
        // document carries them all.
        if (name == "style") {
            _document._styles += _element.markup;
        } else if (!_inDefinitions && IsAmong(kDrawnElements, name)) {
            // The number is the count of pieces so far, with or without ids: a third piece that
            // has none is "shape_2".
            _element.id = _element.Attribute("id").value_or(
                fmt::format("shape_{}", _document._pieces.size()));
            _document._pieces.push_back(std::move(_element));
        }
    }

    // Every id's text once, in one block, and a table sorted by id in which the first of the file's
    // holders of an id stands for it: a map of strings cost several times as much.
    void KeepHolders() {
        std::size_t size = 0;
        for (const auto& [id, markup] : _held) {
            size += id.size();
        }
        std::string& ids = _document._ids;
        ids.reserve(size);
        for (const auto& [id, markup] : _held) {
            ids += id;
        }
        std::size_t at = 0;
        auto& holders = _document._holders;
        holders.reserve(_held.size());
        // A second pass, because the views may only be taken once the block of ids has stopped
        // growing.
        for (const auto& [id, markup] : _held) {
            holders.emplace_back(std::string_view(ids).substr(at, id.size()), markup);
            at += id.size();
        }
        // Stable, so that holders of one id stay in the file's order and unique keeps the first.
        // The lookup in CollectDefinitions also relies on the sorting.
        std::ranges::stable_sort(holders, {}, &Holder::first);
        const auto repeated = std::ranges::unique(holders, {}, &Holder::first);
        holders.erase(repeated.begin(), repeated.end());
        holders.shrink_to_fit();
    }

    using Holder = std::pair<std::string_view, std::string_view>;

    SvgDocument& _document;
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> _xml{XML_ParserCreate("UTF-8"),
                                                                      XML_ParserFree};
    int _depth = 0;
    bool _isSvg = false;
    bool _inDefinitions = false;
    SvgElement _element;
    // The byte at which the element being read begins.
    XML_Index _start = 0;
    // The ids met so far in the element being read, its own and those of its descendants.
    std::vector<std::string> _ids;
    // Each id in the file, and the markup of the piece or definition that holds it.
    std::vector<std::pair<std::string, std::string_view>> _held;
};

SvgDocument::SvgDocument(std::string text) : _text(std::move(text)) {
    Parser(*this).Run();
    // Kept for the run, so without the room that growing them left over. Nothing holds a piece
    // before the document is made.
    _pieces.shrink_to_fit();
    _styles.shrink_to_fit();
    _canvas = CanvasOf(_root);
}

// The first piece with the id is taken. Recipes keep the address of the result, so the list of
// pieces must not change once the document is made.
const SvgElement& SvgDocument::Piece(std::string_view id) const {
    const auto found = std::ranges::find(_pieces, id, &SvgElement::id);
    if (found == _pieces.end()) {
        throw std::runtime_error(fmt::format("there is no piece \"{}\"", id));
    }
    return *found;
}

bool SvgDocument::HasClass(const std::string& name) const {
    // A class counts if an element bears it, or if a style rule has its brace right after the
    // name, as in ".hat{".
    return _classes.contains(name) || _styles.find("." + name + "{") != std::string::npos;
}

// Works through a list of texts still to be read, as a definition may refer to further ones. The
// set holds the address at which each markup starts, so an element with several ids is added once,
// and definitions that refer to each other do not go round for ever.
void SvgDocument::CollectDefinitions(std::string_view markup, std::set<const char*>& included,
                                     std::string& definitions) const {
    std::vector<std::string_view> unread{markup};
    while (!unread.empty()) {
        const std::string_view text = unread.back();
        unread.pop_back();
        for (auto at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1)) {
            // In "url(#glow)" the id runs from after the "#" to the bracket, which gives "glow". A
            // colour such as "#ff0000" is tried too, and passed over unless something has that id.
            // Without an end mark, the id runs to the end of the text.
            const auto end = text.find_first_of(")\"';} ", at);
            const std::string_view id = text.substr(at + 1, end - at - 1);
            const auto holder = std::ranges::lower_bound(
                _holders, id, {}, &std::pair<std::string_view, std::string_view>::first);
            if (holder != _holders.end() && holder->first == id &&
                included.insert(holder->second.data()).second) {
                definitions += holder->second;
                // This view points into the document's text and not into the definitions, which
                // may move as they grow.
                unread.push_back(holder->second);
            }
        }
    }
}

// The extra rules follow the file's styles, so they win over file rules of equal weight. The view
// is stretched to the size of the rendering, even if its proportions differ.
std::string SvgDocument::Compose(std::span<const SvgElement* const> pieces, std::string_view css,
                                 const SvgRect& view) const {
    std::string body;
    std::set<const char*> included;
    for (const SvgElement* piece : pieces) {
        body += piece->markup;
        // All pieces are marked before any definitions are gathered, so a piece that another
        // refers to is not written twice with the same id.
        included.insert(piece->markup.data());
    }
    std::string definitions;
    // Style rules may refer to definitions as well, such as a gradient used as a fill.
    CollectDefinitions(_styles, included, definitions);
    CollectDefinitions(body, included, definitions);

    std::string inherited;
    for (const auto& [name, value] : _root.attributes) {
        // The root's other attributes are passed on, because pieces may inherit a fill from it or
        // need the namespace prefixes that it declares. A second width or height on the inner
        // element would make the XML malformed.
        if (!IsAmong(kPlacingAttributes, name)) {
            inherited += fmt::format(" {}=\"{}\"", name, Escaped(value));
        }
    }
    // The outer element picks the view, which keeps librsvg's working surfaces as small as the
    // result; the inner one keeps percentages relative to the canvas.
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="{} {} {} {}" preserveAspectRatio="none">)"
        R"(<svg width="{}" height="{}" overflow="visible"{}>{}<style>{}</style><defs>{}</defs>{})"
        "</svg></svg>",
        view.x, view.y, view.width, view.height, _canvas.width, _canvas.height, inherited, _styles,
        css, definitions, body);
}

}  // namespace snug
