#include "platform/gfx/text.h"

#include "platform/gfx/fonts/shaped_text.h"

namespace snug {
namespace {

// Raised with each change of language, which a text already set must follow.
int languageChanges = 0;

// Turns a box of the layout, which has y down, into one of the text's box.
Box Placed(const Box& box, Vec2 layoutCorner) {
    return {layoutCorner + Vec2(box.min.x, -box.max.y), layoutCorner + Vec2(box.max.x, -box.min.y)};
}

}  // namespace

void TextLayout::SetLanguage(const std::string& code) {
    ShapedText::SetLanguage(code);
    ++languageChanges;
}

void TextLayout::LoadFonts(float size) {
    ShapedText::LoadFonts(size);
}

int TextLayout::FontLoads() {
    return ShapedText::FontLoads();
}

TextLayout::TextLayout(const std::string& text, const TextStyle& style, const Box& box) {
    Set(text, style, box);
}

void TextLayout::Set(const std::string& text, const TextStyle& style, const Box& box) {
    const bool dependsOnBox = style.wrap || style.minSize > 0;
    const bool isResized = Distance(box.Size(), _box.Size()) > 0.01f;
    if (text != _text || style != _style || (dependsOnBox && isResized)) {
        _text = text;
        _style = style;
        _shaped.reset();
    }
    _box = box;
}

ShapedText& TextLayout::Shaped() const {
    if (!_shaped || _languageChanges != languageChanges) {
        _shaped = std::make_shared<ShapedText>(_text, _style, _box.Size());
        _languageChanges = languageChanges;
    }
    return *_shaped;
}

Vec2 TextLayout::Corner() const {
    const Box& lines = Shaped().Lines();
    // Both alignments count 0, 1, 2 from the top left. Left and right are a line's start and end,
    // so a text that reads from the right stands at the other side of its box.
    const int align = static_cast<int>(_style.align);
    const int across = Shaped().IsRightToLeft() ? 2 - align : align;
    const Vec2 share = Vec2(across, _style.verticalAlign) / 2.0f;
    const Vec2 inset = (_box.Size() - lines.Size()) * share - lines.min;
    return {_box.min.x + inset.x, _box.max.y - inset.y};
}

Vec2 TextLayout::Size() const {
    return Shaped().Lines().Size();
}

Box TextLayout::Bounds() const {
    return Placed(Shaped().Lines(), Corner());
}

Box TextLayout::Reach() const {
    const bool staysInBox = _style.minSize > 0 && !_box.IsEmpty();
    const Box lines = staysInBox ? _box : Bounds();
    return {lines.min - _style.size, lines.max + _style.size};
}

float TextLayout::FittedSize() const {
    return Shaped().FontSize();
}

int TextLayout::LineCount() const {
    return Shaped().LineCount();
}

bool TextLayout::IsCut() const {
    return Shaped().IsCut();
}

int TextLayout::MissingGlyphs() const {
    return Shaped().MissingGlyphs();
}

Box TextLayout::Caret(std::size_t byteIndex) const {
    return Placed(Shaped().Caret(byteIndex), Corner());
}

std::size_t TextLayout::IndexAt(Vec2 point) const {
    return Shaped().IndexAt((point - Corner()) * Vec2(1, -1));
}

std::size_t TextLayout::NextIndex(std::size_t byteIndex) const {
    return Shaped().Step(byteIndex, 1);
}

std::size_t TextLayout::PreviousIndex(std::size_t byteIndex) const {
    return Shaped().Step(byteIndex, -1);
}

std::shared_ptr<const Artwork> TextLayout::Letters(const Color& color) const {
    return Shaped().Letters(color);
}

Vec2 TextLayout::Origin() const {
    return Corner() - Vec2(0, Shaped().Baseline());
}

}  // namespace snug
