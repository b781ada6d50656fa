/*
 * Sets a text with Pango and fits it to a box: it wraps the lines, then shrinks the font, then
 * breaks words and cuts the text short, going on only while the text does not fit. The constructor
 * puts the text into the layout and runs Fit, which sets a size, builds the attributes and
 * measures, in that order, as each needs the one before. Layouts are made from one shared Pango
 * context that also carries the language, so the language is set before the texts.
 */
#include "platform/gfx/fonts/shaped_text.h"

#include "platform/gfx/fonts/line_breaks.h"

#include <pango/pangocairo.h>

#include <cstring>
#include <set>
#include <utility>

#include "platform/core/runtime.h"
#include "platform/gfx/fonts/letters_artwork.h"

namespace snug {
namespace {

constexpr char kFontFamilies[] = "Quicksand,Noto Sans";
// The height of a line, in font sizes. It is the same in every script, though their fonts differ.
constexpr float kLineHeight = 1.2f;
// How much of that is empty, and so may stick out of a box.
constexpr float kLineSlack = 0.2f;
constexpr float kShrinkStep = 0.95f;
constexpr Range kFontSizes{1, 1000};

int ToPango(float length) {
    return pango_units_from_double(length);
}

float FromPango(int units) {
    return static_cast<float>(pango_units_to_double(units));
}

Box FromPango(const PangoRectangle& rect) {
    return {{FromPango(rect.x), FromPango(rect.y)},
            {FromPango(rect.x + rect.width), FromPango(rect.y + rect.height)}};
}

// The run's Pango context. Nothing is hinted, so that a layout holds at every scale.
struct FontContext {
    FontContext() {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context.get(), options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context.get(), FALSE);
    }

    std::unique_ptr<PangoContext, void (*)(void*)> context{
        pango_font_map_create_context(pango_cairo_font_map_get_default()), g_object_unref};
    // The sizes that texts have been given, in each language: Pango keeps their fonts.
    std::set<std::pair<const PangoLanguage*, float>> sizesGiven;
};

// Replaces bad bytes one for one, so that the caller's byte indexes still hold.
std::string ValidUtf8(std::string text) {
    // Each round finds the first bad byte, overwrites it and goes on from there. A zero byte
    // inside the text counts as bad too, and has to go, since the layout reads only up to the
    // first zero.
    const char* bad = text.data();
    while (!g_utf8_validate(bad, text.data() + text.size() - bad, &bad)) {
        text[bad - text.data()] = '?';
    }
    return text;
}

PangoAlignment ToPango(TextAlign align) {
    if (align == TextAlign::Center) {
        return PANGO_ALIGN_CENTER;
    }
    return align == TextAlign::Left ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT;
}

}  // namespace

namespace {

bool IsHangul(gunichar c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xAC00 && c <= 0xD7AF);
}

constexpr gunichar kZeroWidthSpace = 0x200B;

}  // namespace

// `word` is where the current word begins, or null between words. In "한국 ab" the first word gets
// an attribute for bytes 0 to 6 and the second gets none; with a zero-width space anywhere in the
// text, both would. The text must be valid UTF-8 and end in a zero.
void KeepWordsWhole(PangoAttrList* attributes, const char* text) {
    const bool marksPhrases = g_utf8_strchr(text, -1, kZeroWidthSpace) != nullptr;
    const char* word = nullptr;
    bool isWhole = false;
    for (const char* at = text;; at = g_utf8_next_char(at)) {
        const gunichar c = g_utf8_get_char(at);
        // The final zero ends a word as a space does, so the last word is closed before the
        // return.
        if (c == 0 || c == kZeroWidthSpace || g_unichar_isspace(c)) {
            if (word && isWhole) {
                PangoAttribute* whole = pango_attr_allow_breaks_new(FALSE);
                whole->start_index = static_cast<guint>(word - text);
                whole->end_index = static_cast<guint>(at - text);
                pango_attr_list_insert(attributes, whole);
            }
            word = nullptr;
            isWhole = false;
            if (c == 0) {
                return;
            }
            continue;
        }
        word = word ? word : at;
        isWhole = isWhole || marksPhrases || IsHangul(c);
    }
}

// Setting a sample and dropping it is enough: Fit records the size, so a second call finds it and
// does nothing. Both places clamp first, so a size of 0.5 is looked up and recorded as 1.
void ShapedText::LoadFonts(float size) {
    FontContext& fonts = Runtime::Service<FontContext>();
    PangoLanguage* language = pango_context_get_language(fonts.context.get());
    if (!fonts.sizesGiven.contains({language, kFontSizes.Clamp(size)})) {
        // The language's own sample has the letters that its texts are mostly set in.
        const ShapedText sample(pango_language_get_sample_string(language), {.size = size}, {});
    }
}

int ShapedText::FontLoads() {
    return static_cast<int>(Runtime::Service<FontContext>().sizesGiven.size());
}

void ShapedText::SetLanguage(const std::string& code) {
    PangoContext* context = Runtime::Service<FontContext>().context.get();
    // Pango gives the same pointer for the same code, which lets `sizesGiven` compare languages by
    // pointer.
    pango_context_set_language(context, pango_language_from_string(code.c_str()));
}

ShapedText::ShapedText(const std::string& text, const TextStyle& style, Vec2 boxSize)
    : _layout(pango_layout_new(Runtime::Service<FontContext>().context.get()), g_object_unref),
      _style(style) {
    pango_layout_set_text(_layout.get(), ValidUtf8(text).c_str(), -1);
    pango_layout_set_alignment(_layout.get(), ToPango(style.align));
    Fit(boxSize);
}

// A box side of zero or less sets no limit in that direction, and a `minSize` of zero or less
// rules out shrinking.
void ShapedText::Fit(Vec2 boxSize) {
    PangoLayout* layout = _layout.get();
    const bool wraps = _style.wrap && boxSize.x > 0;
    // Without wrapping no width is set yet, so that Measure reports the full width for the ratio
    // below.
    if (wraps) {
        pango_layout_set_width(layout, ToPango(boxSize.x));
    }
    SetFontSize(kFontSizes.Clamp(_style.size));
    FontContext& fonts = Runtime::Service<FontContext>();
    fonts.sizesGiven.emplace(pango_context_get_language(fonts.context.get()), _fontSize);
    const bool shrinks = _style.minSize > 0;
    const float minSize = kFontSizes.Clamp(_style.minSize);
    // Whole sizes keep down the number of fonts that are opened.
    while (shrinks && _fontSize > minSize && !Fits(boxSize)) {
        // An unwrapped text's width goes with its size, so it can jump: 200 px at size 40 in a box
        // of 150 goes to 30. Otherwise it goes down by about 5% a time. Each round takes off at
        // least 1, unless the minimum is nearer, so the loop ends.
        const bool isTooWide = !wraps && boxSize.x > 0 && _lines.Size().x > boxSize.x;
        const float factor = isTooWide ? boxSize.x / _lines.Size().x : kShrinkStep;
        SetFontSize(std::max(minSize, std::min(std::floor(_fontSize * factor), _fontSize - 1)));
    }
    if (Fits(boxSize)) {
        return;
    }
    // Breaking a word and cutting the text short are the last resorts.
    _keepsWordsWhole = false;
    SetAttributes();
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    if (shrinks && boxSize.x > 0) {
        pango_layout_set_width(layout, ToPango(boxSize.x));
        if (wraps && boxSize.y > 0) {
            // Adds the slack that Fits grants, 4 px at size 20, so that a last line which may
            // stick out is not cut.
            pango_layout_set_height(layout, ToPango(boxSize.y + _fontSize * kLineSlack));
        }
        // With no height set, Pango ellipsizes each paragraph to one line. That suits a text that
        // does not wrap, but would drop lines of a wrapped one whose box has no height limit.
        if (!wraps || boxSize.y > 0) {
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        }
    }
    Measure();
}

// The 0.01 absorbs rounding. One line at size 20 and a spacing of 1 is 24 px high, yet fits a box
// of 20, as 24 - 4.01 is 19.99.
bool ShapedText::Fits(Vec2 boxSize) const {
    const Vec2 size = _lines.Size() - Vec2(0.01f, _fontSize * kLineSlack + 0.01f);
    return (boxSize.x <= 0 || size.x <= boxSize.x) && (boxSize.y <= 0 || size.y <= boxSize.y);
}

void ShapedText::SetFontSize(float size) {
    _fontSize = size;
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family_static(font, kFontFamilies);
    pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_font_description_set_absolute_size(font, ToPango(size));
    pango_layout_set_font_description(_layout.get(), font);
    pango_font_description_free(font);
    SetAttributes();
    Measure();
}

// The line height is absolute and follows the font size (24 px for size 20 at a spacing of 1), so
// the whole list is rebuilt whenever the size changes.
void ShapedText::SetAttributes() {
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_line_height_new_absolute(
                                           ToPango(_fontSize * kLineHeight * _style.lineSpacing)));
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    if (_keepsWordsWhole) {
        KeepWordsWhole(attributes, pango_layout_get_text(_layout.get()));
    }
    pango_layout_set_attributes(_layout.get(), attributes);
    pango_attr_list_unref(attributes);
}

void ShapedText::Measure() {
    PangoRectangle lines;
    pango_layout_get_extents(_layout.get(), nullptr, &lines);
    _lines = FromPango(lines);
    _baseline = FromPango(pango_layout_get_baseline(_layout.get()));
}

int ShapedText::LineCount() const {
    return pango_layout_get_line_count(_layout.get());
}

bool ShapedText::IsRightToLeft() const {
    const PangoLayoutLine* first = pango_layout_get_line_readonly(_layout.get(), 0);
    return first && first->resolved_dir == PANGO_DIRECTION_RTL;
}

bool ShapedText::IsCut() const {
    return pango_layout_is_ellipsized(_layout.get());
}

int ShapedText::MissingGlyphs() const {
    return pango_layout_get_unknown_glyphs_count(_layout.get());
}

Box ShapedText::Caret(std::size_t byteIndex) const {
    const std::size_t length = std::strlen(pango_layout_get_text(_layout.get()));
    PangoRectangle caret;
    pango_layout_get_cursor_pos(_layout.get(), static_cast<int>(std::min(byteIndex, length)),
                                &caret, nullptr);
    return FromPango(caret);
}

std::size_t ShapedText::IndexAt(Vec2 point) const {
    int index = 0;
    int trailing = 0;
    pango_layout_xy_to_index(_layout.get(), ToPango(point.x), ToPango(point.y), &index, &trailing);
    const char* text = pango_layout_get_text(_layout.get());
    // `trailing` is zero on a character's leading half, else the number of characters to step
    // over: the far half of an "é" of two bytes at byte 0 gives 1, and so byte 2.
    return g_utf8_offset_to_pointer(text + index, trailing) - text;
}

std::size_t ShapedText::Step(std::size_t byteIndex, int direction) const {
    const char* text = pango_layout_get_text(_layout.get());
    int count = 0;
    const PangoLogAttr* positions = pango_layout_get_log_attrs_readonly(_layout.get(), &count);
    // Pango's positions count characters, plus one for the end of the text, so byte indexes are
    // converted here and back below. The walk passes over positions inside a combined character
    // and stops at either end.
    long at = g_utf8_pointer_to_offset(text, text + std::min(byteIndex, std::strlen(text)));
    do {
        at = std::clamp<long>(at + direction, 0, count - 1);
    } while (at > 0 && at < count - 1 && !positions[at].is_cursor_position);
    return g_utf8_offset_to_pointer(text, at) - text;
}

const std::shared_ptr<const Artwork>& ShapedText::Letters(const Color& color) {
    // Alpha is left out of the comparison, so a text that fades keeps its artwork.
    if (!_letters || _lettersColor != color.WithAlpha(1)) {
        _lettersColor = color.WithAlpha(1);
        // Cairo leaves out the glyphs that miss a surface, so this one has no edges.
        cairo_surface_t* endless = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
        const CairoContext context(cairo_create(endless), cairo_destroy);
        cairo_surface_destroy(endless);
        // Starting one baseline above the origin puts the first baseline at y 0, where the pivot
        // is.
        cairo_move_to(context.get(), 0, -_baseline);
        pango_cairo_layout_path(context.get(), _layout.get());
        _letters =
            std::make_shared<LettersArtwork>(context, _fontSize, _lettersColor, _style.outline);
    }
    return _letters;
}

}  // namespace snug
