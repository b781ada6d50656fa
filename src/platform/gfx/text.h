#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/enum.h"
#include "platform/core/math.h"

namespace snug {

class Artwork;
class ShapedText;

SNUG_ENUM(TextAlign, Left, Center, Right);
SNUG_ENUM(TextVerticalAlign, Top, Middle, Bottom);

// How a text is set. Lengths are in the px of the space that it is painted in.
struct TextStyle {
    float size = 32;
    // If above zero, the text shrinks as far as this size to fit its box, and is cut short with an
    // ellipsis if that is not enough.
    float minSize = 0;
    // Breaks lines at the box's width.
    bool wrap = false;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    // An ink outline behind the letters, for text on colour or over the room.
    bool outline = false;
    float lineSpacing = 1;

    bool operator==(const TextStyle&) const = default;
};

// The colour of every outline, and of text on cream.
inline constexpr Color kInk = Color::Hex(0x573225);

// A UTF-8 text in any script, set in a box; it is never read as markup. Keep one for each label and
// call Set as often as you like: the work is done once, when it is first measured or painted.
// Points are in the box's own space, y up.
class TextLayout {
public:
    TextLayout() = default;
    TextLayout(const std::string& text, const TextStyle& style, const Box& box = {});

    // The language of the texts set from now on, as a code such as "ja" or "zh-CN": languages that
    // share characters draw some of them differently.
    static void SetLanguage(const std::string& code);
    // Loads the fonts of texts of this size in the language set, unless they are loaded. The first
    // text set at a size otherwise waits for them, for a few milliseconds.
    static void LoadFonts(float size);
    // How many sizes given to texts, in how many languages, have had their fonts loaded: it only
    // grows. A text that shrinks to fit loads those of smaller sizes too, which it leaves out.
    static int FontLoads();

    // A side of zero length sets no limit; the text is then aligned about that line.
    void Set(const std::string& text, const TextStyle& style, const Box& box = {});

    bool IsEmpty() const { return _text.empty(); }
    // The room that the lines take, and where they lie.
    Vec2 Size() const;
    Box Bounds() const;
    // The font size after shrinking.
    float FittedSize() const;
    int LineCount() const;
    // How many characters no installed font has.
    int MissingGlyphs() const;
    // Whether it did not fit even at its smallest size, and ends in an ellipsis.
    bool IsCut() const;

    // A box of no width, as tall as the line, before the character that starts at this byte.
    Box Caret(std::size_t byteIndex) const;
    // The caret position nearest to a point.
    std::size_t IndexAt(Vec2 point) const;
    // The caret positions on either side of one, a whole cluster of marks away.
    std::size_t NextIndex(std::size_t byteIndex) const;
    std::size_t PreviousIndex(std::size_t byteIndex) const;

    // For the painter: the letters in one colour, which lie about Origin().
    std::shared_ptr<const Artwork> Letters(const Color& color) const;
    Vec2 Origin() const;
    // A box that no ink leaves, found without setting the text if that can be avoided.
    Box Reach() const;

private:
    ShapedText& Shaped() const;
    Vec2 Corner() const;

    std::string _text;
    TextStyle _style;
    Box _box{};
    mutable std::shared_ptr<ShapedText> _shaped;
    mutable int _languageChanges = 0;
};

}  // namespace snug
