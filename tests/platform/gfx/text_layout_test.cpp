#include "gfx_test.h"
#include "platform/gfx/art/artwork.h"
#include "platform/gfx/text.h"

namespace snug {
namespace {

using TextLayoutTest = GfxTest;

TEST_F(TextLayoutTest, EveryScriptFindsItsLettersAndKeepsTheLineHeight) {
    const float height = TextLayout("Biscuit", {}).Size().y;
    for (const char* text :
         {"Thú cưng đáng yêu", "Привет", "مرحبا", "नमस्ते", "สวัสดี", "你好", "こんにちは", "안녕"}) {
        const TextLayout layout(text, {});
        EXPECT_EQ(layout.MissingGlyphs(), 0) << text;
        EXPECT_NEAR(layout.Size().y, height, height * 0.15f) << text;
    }
}

TEST_F(TextLayoutTest, TakesMarkupAndBadBytesAsTheyCome) {
    EXPECT_GT(TextLayout("<b>a</b>", {}).Size().x, 4 * TextLayout("a", {}).Size().x);
    const TextLayout broken(std::string("a\xFF\0b", 4), {});
    EXPECT_GT(broken.Caret(4).min.x, broken.Caret(3).min.x);
}

TEST_F(TextLayoutTest, WrapsThenShrinksThenIsCutShort) {
    const std::string text = "A warm bed for a sleepy little friend";
    const Box box{{0, 0}, {240, 80}};
    const auto isInBox = [&](const TextLayout& layout) {
        return layout.Size().x <= 240 && layout.Size().y <= 80 + layout.FittedSize() / 4;
    };
    const TextLayout wrapped(text, {.size = 40, .wrap = true}, box);
    EXPECT_GE(wrapped.LineCount(), 3);
    EXPECT_EQ(wrapped.FittedSize(), 40);

    const TextLayout shrunk(text, {.size = 40, .minSize = 10, .wrap = true}, box);
    EXPECT_TRUE(isInBox(shrunk));
    EXPECT_GT(shrunk.FittedSize(), 20);

    for (const bool wrap : {false, true}) {
        const TextLayout cut(text, {.size = 40, .minSize = 36, .wrap = wrap}, box);
        EXPECT_TRUE(isInBox(cut)) << wrap;
        EXPECT_EQ(cut.FittedSize(), 36);
    }
}

TEST_F(TextLayoutTest, ALongLineKeepsItsLastLetters) {
    const TextLayout layout(std::string(100, 'm'), {});
    EXPECT_NEAR(layout.Letters(kInk)->Extent().max.x, layout.Size().x, 5);
}

TEST_F(TextLayoutTest, TheCaretStepsOverWholeClusters) {
    const TextLayout layout("ae\u0301z", {.align = TextAlign::Left}, {{10, 0}, {300, 50}});
    EXPECT_EQ(layout.NextIndex(1), 4u);
    EXPECT_EQ(layout.PreviousIndex(4), 1u);
    EXPECT_EQ(layout.NextIndex(5), 5u);
    EXPECT_NEAR(layout.Caret(0).min.x, 10, 0.1f);
    EXPECT_EQ(layout.IndexAt(layout.Caret(4).Centre() - Vec2(2, 0)), 4u);
}

TEST_F(TextLayoutTest, AWorldTextStaysReadableOnAMirroredObject) {
    const Ref<Object> name = Build(R"({"components": {"WorldText": {"text": "Rex"}}})");
    const Picture plain = Screen::Capture();
    EXPECT_GT(std::ranges::count(plain.Pixels(), Pixel{0x57, 0x32, 0x25, 255}), 100);
    name->SetMirrored(true);
    EXPECT_TRUE(Screen::Capture() == plain);
}

}  // namespace
}  // namespace snug
