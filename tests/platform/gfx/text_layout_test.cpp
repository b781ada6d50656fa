/*
 * Lays out texts in many scripts and checks their sizes, line breaks, caret places and letter
 * outlines. Most tests build a TextLayout from a string, a style and sometimes a box, then read
 * its measurements back; a line break shows as a jump in y between the carets of neighbouring
 * letters. The first test compares path data with Cairo's own instead, and the last two compare
 * captured screens. The language is set by a static call and shared by every layout, so tests that
 * depend on it set it before they measure or capture.
 */
#include <cairo/cairo.h>

#include <cmath>
#include <cstring>
#include <random>

#include "gfx_test.h"
#include "platform/gfx/art/artwork.h"
#include "platform/gfx/fonts/letters_artwork.h"
#include "platform/gfx/text.h"
#include "platform/gfx/world_text.h"

namespace snug {
namespace {

using TextLayoutTest = GfxTest;

// The outline of a text as the letters' context writes one, from `where`, turned by `angle`.
std::unique_ptr<cairo_path_t, void (*)(cairo_path_t*)> OutlineOf(const char* text, int size,
                                                                 Vec2 where, double angle = 0) {
    // Null extents make the recording surface unbounded, and it needs no pixels.
    cairo_surface_t* endless = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_t* context = cairo_create(endless);
    // The turn has to come before the move and the text, since Cairo applies the matrix in force
    // when each of them is called.
    cairo_rotate(context, angle);
    cairo_select_font_face(context, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(context, size);
    cairo_move_to(context, where.x, where.y);
    cairo_text_path(context, text);
    // The copied path belongs to the caller, not to the context, so it outlives both objects
    // destroyed below and needs a deleter of its own.
    std::unique_ptr<cairo_path_t, void (*)(cairo_path_t*)> path(cairo_copy_path(context),
                                                                cairo_path_destroy);
    cairo_destroy(context);
    cairo_surface_destroy(endless);
    return path;
}

// A text keeps its letters in floats, and must give Cairo back the very path it took.
TEST_F(TextLayoutTest, LettersKeptInFloatsAreCairosOwnPathAgainBitForBit) {
    constexpr const char* kTexts[] = {
        "Biscuit", "Thú cưng đáng yêu", "Привет", "مرحبا", "你好", "안녕", "g@&%8", ""};
    std::mt19937 random(39);
    std::uniform_int_distribution<int> sizes(4, 160);
    std::uniform_real_distribution<float> places(-900, 900);
    // Forty rounds over eight texts give each text five sizes and places. The fixed seed repeats
    // the same ones on every run with the same library.
    for (int round = 0; round < 40; ++round) {
        const char* text = kTexts[round % std::size(kTexts)];
        const int size = sizes(random);
        const Vec2 where(places(random), places(random));
        SCOPED_TRACE(fmt::format("{} at {} from {} {}", text, size, where.x, where.y));
        const auto path = OutlineOf(text, size, where);
        // Cairo holds path points in fixed point with 8 bits of fraction. Without a turn they come
        // back as multiples of 1/256, which a float's 24 bits hold exactly at these distances.
        const std::optional<FloatPath> floats = FloatPath::From(*path);
        ASSERT_TRUE(floats);
        const std::vector<cairo_path_data_t> data = floats->Data();
        ASSERT_EQ(data.size(), static_cast<size_t>(path->num_data));
        // A header's length counts the header itself, so a curve has length 4: one header and
        // three points. Stepping by it lands on headers only, and comparing type and length first
        // keeps points from being compared as something else.
        for (size_t at = 0; at < data.size(); at += path->data[at].header.length) {
            ASSERT_EQ(data[at].header.type, path->data[at].header.type) << at;
            ASSERT_EQ(data[at].header.length, path->data[at].header.length) << at;
            for (int point = 1; point < data[at].header.length; ++point) {
                // Bytes are compared because == would let 0.0 pass for -0.0.
                ASSERT_EQ(std::memcmp(&data[at + point].point, &path->data[at + point].point,
                                      sizeof(data[at].point)),
                          0)
                    << at;
            }
        }
    }
    // A turned context writes points that a float would move: those letters keep Cairo's path.
    EXPECT_FALSE(FloatPath::From(*OutlineOf("Biscuit", 40, Vec2(3, -20), 0.3)));
    cairo_path_t failed{CAIRO_STATUS_NO_MEMORY, nullptr, 0};
    EXPECT_FALSE(FloatPath::From(failed));
    // An element of another length than its type's would have its points read as others.
    std::vector<cairo_path_data_t> odd(3);
    // A move normally has length 2. Here 3 still fits the three elements given, so the mismatch
    // with the type is the only reason to refuse the path.
    odd[0].header = {CAIRO_PATH_MOVE_TO, 3};
    odd[1].point = {1, 2};
    odd[2].point = {3, 4};
    EXPECT_FALSE(FloatPath::From(cairo_path_t{CAIRO_STATUS_SUCCESS, odd.data(), 3}));
}

TEST_F(TextLayoutTest, EveryScriptFindsItsLettersAndKeepsTheLineHeight) {
    // The Latin height is the reference. Letters from other fonts may differ from it by 15%, so a
    // line hardly changes height with its script.
    const float height = TextLayout("Biscuit", {}).Size().y;
    for (const char* text :
         {"Thú cưng đáng yêu", "Привет", "مرحبا", "नमस्ते", "สวัสดี", "你好", "こんにちは", "안녕"}) {
        const TextLayout layout(text, {});
        EXPECT_EQ(layout.MissingGlyphs(), 0) << text;
        EXPECT_NEAR(layout.Size().y, height, height * 0.15f) << text;
    }
}

TEST_F(TextLayoutTest, TakesMarkupAndBadBytesAsTheyCome) {
    // Read as markup, the text would be a single letter about as wide as the plain one. Shown as
    // it comes it has eight characters, well over four times that width.
    EXPECT_GT(TextLayout("<b>a</b>", {}).Size().x, 4 * TextLayout("a", {}).Size().x);
    // The explicit length 4 keeps the zero byte, where a plain literal would end. The carets on
    // both sides of `b` must differ, so the text goes on after the bad bytes.
    const TextLayout broken(std::string("a\xFF\0b", 4), {});
    EXPECT_GT(broken.Caret(4).min.x, broken.Caret(3).min.x);
}

TEST_F(TextLayoutTest, WrapsThenShrinksThenIsCutShort) {
    const std::string text = "A warm bed for a sleepy little friend";
    const Box box{{0, 0}, {240, 80}};
    const auto isInBox = [&](const TextLayout& layout) {
        return layout.Size().x <= 240 && layout.Size().y <= 80 + layout.FittedSize() / 4;
    };
    // With no minSize the size stays 40, though three lines of it do not fit a height of 80; the
    // box check is therefore left out here.
    const TextLayout wrapped(text, {.size = 40, .wrap = true}, box);
    EXPECT_GE(wrapped.LineCount(), 3);
    EXPECT_EQ(wrapped.FittedSize(), 40);

    const TextLayout shrunk(text, {.size = 40, .minSize = 10, .wrap = true}, box);
    EXPECT_TRUE(isInBox(shrunk));
    // The lower bound shows that shrinking stops near the largest size that fits instead of
    // dropping to the minimum of 10.
    EXPECT_GT(shrunk.FittedSize(), 20);

    for (const bool wrap : {false, true}) {
        // At 36 the text is still too large, on one line or wrapped. The size stops at that
        // minimum, and only leaving out letters can bring it into the box.
        const TextLayout cut(text, {.size = 40, .minSize = 36, .wrap = wrap}, box);
        EXPECT_TRUE(isInBox(cut)) << wrap;
        EXPECT_EQ(cut.FittedSize(), 36);
    }
}

TEST_F(TextLayoutTest, ARightToLeftTextStandsAtTheOtherSideOfItsBox) {
    const Box box{{0, 0}, {600, 200}};
    const auto placed = [&](const char* text, TextAlign align, bool wrap = false) {
        return TextLayout(text, {.size = 30, .wrap = wrap, .align = align}, box).Bounds();
    };
    // Left and Right mean the start and end of the line, so they trade sides for Arabic: Left ends
    // at 600, Right begins at 0, and Center stays at 300.
    EXPECT_NEAR(placed("مرحبا بالعالم", TextAlign::Left).max.x, 600, 0.5f);
    EXPECT_NEAR(placed("مرحبا بالعالم", TextAlign::Right).min.x, 0, 0.5f);
    EXPECT_NEAR(placed("مرحبا بالعالم", TextAlign::Center).Centre().x, 300, 0.5f);
    // A number has no direction of its own; a Latin name ahead of Arabic sets the line's.
    EXPECT_NEAR(placed("12 عملة", TextAlign::Left).max.x, 600, 0.5f);
    EXPECT_NEAR(placed("12 coins", TextAlign::Left).min.x, 0, 0.5f);
    EXPECT_NEAR(placed("Snuggery مرحبا", TextAlign::Left).min.x, 0, 0.5f);

    const std::string many = "الحيوانات الأليفة تعتني بنفسها ما دام في البيت كل ما تحتاج إليه";
    const TextLayout wrapped(many, {.size = 30, .wrap = true, .align = TextAlign::Left}, box);
    ASSERT_GE(wrapped.LineCount(), 2);
    EXPECT_NEAR(wrapped.Bounds().max.x, 600, 0.5f);
    // The line starts at its right end, the first letter's caret there.
    EXPECT_NEAR(wrapped.Caret(0).min.x, 600, 0.5f);
}

TEST_F(TextLayoutTest, ChineseJapaneseAndKoreanBreakBetweenLettersButNotBeforeAStop) {
    // No spaces at all; the marks that close a phrase must not begin a line.
    for (const std::string text :
         {"空碗喂不饱任何宠物。点一下碗，把它装满吧！快去看看你的新朋友。",
          "空っぽのお皿ではだれもお腹いっぱいになりません。タップして、いっぱいにしよう！",
          "빈그릇으로는아무도배부르지않아요。눌러서가득채워주세요！"}) {
        // Across these widths some stop falls just past a line's end.
        for (float width = 120; width <= 320; width += 10) {
            // The box has no height, yet three lines or more are expected: only the width limits
            // this layout.
            const TextLayout layout(text, {.size = 30, .wrap = true}, {{0, 0}, {width, 0}});
            EXPECT_GE(layout.LineCount(), 3) << text;
            EXPECT_LE(layout.Size().x, width + 0.01f) << text;
            for (const std::string_view stop : {"。", "，", "、", "！"}) {
                for (size_t at = text.find(stop); at != text.npos; at = text.find(stop, at + 1)) {
                    // These characters take three bytes each in UTF-8, so the letter before is
                    // found by PreviousIndex and not by at - 1. No text begins with a stop, so
                    // there is one to find.
                    const size_t before = layout.PreviousIndex(at);
                    EXPECT_NEAR(layout.Caret(at).min.y, layout.Caret(before).min.y, 0.5f)
                        << width << ": " << text.substr(0, at);
                }
            }
        }
    }
}

TEST_F(TextLayoutTest, KoreanBreaksItsLinesOnlyBetweenWords) {
    TextLayout::SetLanguage("ko");
    const std::string text = "여우가 암탉을 잡아갔나요? 도망가기 전에 탭해서 암탉을 구해 주세요.";
    for (float width = 400; width <= 660; width += 20) {
        const TextLayout layout(text, {.size = 25, .minSize = 14, .wrap = true},
                                {{0, 0}, {width, 73}});
        EXPECT_GE(layout.LineCount(), 2) << width;
        // Starting at the second letter gives each step a letter before it. A caret jump of more
        // than 12, about half the size of 25, means a line broke between the two.
        for (size_t at = layout.NextIndex(0); at < text.size(); at = layout.NextIndex(at)) {
            const size_t before = layout.PreviousIndex(at);
            // Half a line: a mark's font stands its caret a little lower than a syllable's.
            if (std::abs(layout.Caret(at).min.y - layout.Caret(before).min.y) > 12) {
                EXPECT_EQ(text[before], ' ') << width << ": " << text.substr(0, at);
            }
        }
    }
}

TEST_F(TextLayoutTest, ATextThatMarksItsPhrasesBreaksOnlyBetweenThem) {
    TextLayout::SetLanguage("ja");
    // A zero-width space, three bytes in UTF-8, marks where a line may break without showing
    // anything.
    const std::string mark = "\u200B";
    const std::string text = "お金は" + mark + "かかりません。" + mark + "今日は" + mark +
                             "やめて" + mark + "おきましょう。" + mark + "「つりびより」で" + mark +
                             "あそぼう！";
    // The longest phrase has eight full-width characters, about 240 at size 30, so even the
    // narrowest box holds it without a break inside.
    for (float width = 260; width <= 560; width += 20) {
        const TextLayout layout(text, {.size = 30, .wrap = true}, {{0, 0}, {width, 0}});
        EXPECT_GE(layout.LineCount(), 2) << width;
        EXPECT_LE(layout.Size().x, width + 0.01f) << width;
        for (size_t at = layout.NextIndex(0); at < text.size(); at = layout.NextIndex(at)) {
            const size_t before = layout.PreviousIndex(at);
            if (std::abs(layout.Caret(at).min.y - layout.Caret(before).min.y) > 12) {
                EXPECT_EQ(text.substr(before, mark.size()), mark)
                    << width << ": " << text.substr(0, at);
            }
        }
    }
}

TEST_F(TextLayoutTest, ALongLineKeepsItsLastLetters) {
    const TextLayout layout(std::string(100, 'm'), {});
    // Compares the drawn outline with the measured width: letters lost from the far end would
    // leave the outline short.
    EXPECT_NEAR(layout.Letters(kInk)->Extent().max.x, layout.Size().x, 5);
}

TEST_F(TextLayoutTest, TheCaretStepsOverWholeClusters) {
    // The bytes are `a` at 0, `e` at 1, its accent at 2 and 3, and `z` at 4, with the end at 5.
    // From 1 the caret goes straight to 4, and at 5 it stays.
    const TextLayout layout("ae\u0301z", {.align = TextAlign::Left}, {{10, 0}, {300, 50}});
    EXPECT_EQ(layout.NextIndex(1), 4u);
    EXPECT_EQ(layout.PreviousIndex(4), 1u);
    EXPECT_EQ(layout.NextIndex(5), 5u);
    EXPECT_NEAR(layout.Caret(0).min.x, 10, 0.1f);
    // A point 2 to the left of the caret at 4 lies on the accented letter's right half, so the
    // nearest caret is 4, not 1.
    EXPECT_EQ(layout.IndexAt(layout.Caret(4).Centre() - Vec2(2, 0)), 4u);
}

TEST_F(TextLayoutTest, TheLanguageDrawsTheCharactersThatChineseAndJapaneseShare) {
    const Ref<Object> shared = Build(R"({"components": {"WorldText": {"text": "直骨"}}})");
    TextLayout::SetLanguage("zh-CN");
    const Picture chinese = Screen::Capture();
    TextLayout::SetLanguage("ja");
    const Picture japanese = Screen::Capture();
    EXPECT_FALSE(japanese == chinese);
    // Going back must give the first picture again, so nothing drawn for Japanese may linger in
    // the existing object.
    TextLayout::SetLanguage("zh-CN");
    EXPECT_TRUE(Screen::Capture() == chinese);

    shared->Get<WorldText>()->text = "Rex";
    const Picture latin = Screen::Capture();
    TextLayout::SetLanguage("ja");
    EXPECT_TRUE(Screen::Capture() == latin);
}

TEST_F(TextLayoutTest, AWorldTextStaysReadableOnAMirroredObject) {
    const Ref<Object> name = Build(R"({"components": {"WorldText": {"text": "Rex"}}})");
    const Picture plain = Screen::Capture();
    // Letters must really be drawn; otherwise two blank captures would be equal and the comparison
    // below would prove nothing.
    EXPECT_GT(std::ranges::count(plain.Pixels(), Pixel{0x57, 0x32, 0x25, 255}), 100);
    name->SetMirrored(true);
    EXPECT_TRUE(Screen::Capture() == plain);
}

}  // namespace
}  // namespace snug
