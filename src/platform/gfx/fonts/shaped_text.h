#pragma once

#include <memory>
#include <string>

#include "platform/gfx/text.h"

struct _PangoLayout;

namespace snug {

// A text as Pango has set it, fitted to a box of some size. Its points are in px from the top left
// corner of the layout, y down. Main thread only.
class ShapedText {
public:
    static void SetLanguage(const std::string& code);
    // Loads the fonts of texts given that size in the language set, unless a text has been.
    static void LoadFonts(float size);
    // How many sizes given to texts, in how many languages, have had their fonts loaded.
    static int FontLoads();

    ShapedText(const std::string& text, const TextStyle& style, Vec2 boxSize);

    float FontSize() const { return _fontSize; }
    // The room that the lines take.
    const Box& Lines() const { return _lines; }
    float Baseline() const { return _baseline; }
    int LineCount() const;
    int MissingGlyphs() const;
    bool IsCut() const;
    // Whether the first line reads from the right, as its first letter with a direction does.
    bool IsRightToLeft() const;

    Box Caret(std::size_t byteIndex) const;
    std::size_t IndexAt(Vec2 point) const;
    // The nearest caret position after (+1) or before (-1) one.
    std::size_t Step(std::size_t byteIndex, int direction) const;

    // Its pivot is at the left edge of the layout, on the first baseline.
    const std::shared_ptr<const Artwork>& Letters(const Color& color);

private:
    void SetFontSize(float size);
    void SetAttributes();
    void Measure();
    void Fit(Vec2 boxSize);
    bool Fits(Vec2 boxSize) const;

    std::unique_ptr<_PangoLayout, void (*)(void*)> _layout;
    TextStyle _style;
    float _fontSize = 0;
    // Until a word must be broken to fit at all.
    bool _keepsWordsWhole = true;
    Box _lines;
    float _baseline = 0;
    Color _lettersColor;
    std::shared_ptr<const Artwork> _letters;
};

}  // namespace snug
