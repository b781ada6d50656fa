/*
 * Draws error messages into pictures and checks the pixels, then opens the real window and feeds
 * it queued SDL events. FirstLineInk reduces a picture to the columns where its first line has
 * letters, which shows the side that the text starts from. The last test aims its clicks by a
 * picture drawn from the same text as the window's, so the two have to lay out their button alike.
 */
#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/gfx/error_window.h"

namespace snug {
namespace {

// A pixel that differs from this at all counts as ink, so it has to equal the colour the picture
// is filled with.
constexpr std::uint32_t kBackground = 0xFFF7F3EE;
constexpr int kMargin = 20;

struct Message {
    const char* name;
    const char* text;
    bool isRightToLeft;
};

// As the game says it: a line in the player's language and the cause in English under it.
constexpr Message kMessages[] = {
    {"Japanese", "ほかのスヌガリーがこのセーブを使っています。\n\nAnother game is using the save.",
     false},
    {"Chinese", "另一个游戏正在使用这个存档。\n\nAnother game is using the save.", false},
    {"Arabic", "لعبة أخرى تستخدم هذا الحفظ.\n\nAnother game is using the save.", true},
    {"French", "Une autre partie utilise déjà cette sauvegarde.\n\nAnother game is using the save.",
     false},
};

// The columns, from the left, that the first line's letters cover.
std::pair<int, int> FirstLineInk(const ErrorPicture& picture) {
    // The bounds start crossed: rows without ink give {width, -1}, which fails the caller's left <
    // right.
    int left = picture.width;
    int right = -1;
    for (int y = kMargin; y < kMargin + 12; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.pixels[y * picture.width + x] != kBackground) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

TEST(ErrorWindowTest, EveryScriptIsDrawnWithNoMissingLettersAndReadsItsOwnWay) {
    std::vector<std::vector<std::uint32_t>> drawn;
    for (const Message& message : kMessages) {
        SCOPED_TRACE(message.name);
        const ErrorPicture picture = DrawErrorMessage(message.text);
        EXPECT_EQ(picture.missingGlyphs, 0);
        EXPECT_EQ(picture.isRightToLeft, message.isRightToLeft);
        // FirstLineInk indexes the pixels without a bounds check, so a wrong size ends the test
        // first.
        ASSERT_EQ(picture.pixels.size(), std::size_t(picture.width) * picture.height);
        const auto [left, right] = FirstLineInk(picture);
        ASSERT_LT(left, right) << "no letters on the first line";
        // One short line stands at the side where it begins.
        if (message.isRightToLeft) {
            // In a picture 400 wide, the line has to start right of column 133 and reach past
            // column 372.
            EXPECT_GT(left, picture.width / 3);
            EXPECT_GT(right, picture.width - kMargin - 8);
        } else {
            EXPECT_LT(left, kMargin + 8);
        }
        const int buttonMiddle = picture.button.x + picture.button.width / 2;
        EXPECT_EQ(buttonMiddle < picture.width / 2, message.isRightToLeft);
        // The English line is the same in all the messages, so equal pictures would mean that the
        // player's own line made no difference.
        for (const auto& other : drawn) {
            EXPECT_NE(picture.pixels, other);
        }
        drawn.push_back(picture.pixels);
    }
}

TEST(ErrorWindowTest, ABadByteIsDrawnAsAMarkAndTheRestStill) {
    // 0xFF occurs nowhere in UTF-8, and 0xC3 opens a two-byte letter that the end of the string
    // cuts off.
    const ErrorPicture picture = DrawErrorMessage("Le fichier \xff est verrouill\xc3");
    EXPECT_EQ(picture.missingGlyphs, 0);
    EXPECT_LT(FirstLineInk(picture).first, FirstLineInk(picture).second);
}

SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event Click(const ErrorPicture& picture, int dx, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.button = button;
    // With dx of a whole button width, the click lands half a width past the right edge.
    event.button.x = picture.button.x + picture.button.width / 2 + dx;
    event.button.y = picture.button.y + picture.button.height / 2;
    return event;
}

SDL_Event Closed() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    return event;
}

// Each event is followed in the queue by an Escape: if the event closed the window, the Escape is
// still waiting once the window has gone.
TEST(ErrorWindowTest, OkEnterEscapeAndTheWindowsCloseEndItAndNothingElseDoes) {
    // Read before setenv, which keeps a driver that is already set; only a value set here is
    // removed at the end.
    const bool isDriverOurs = !std::getenv("SDL_VIDEODRIVER");
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const std::string text = kMessages[2].text;
    const ErrorPicture picture = DrawErrorMessage(text);
    const struct {
        const char* name;
        SDL_Event event;
        bool closes;
    } cases[] = {
        {"Enter", KeyDown(SDLK_RETURN), true},
        {"keypad Enter", KeyDown(SDLK_KP_ENTER), true},
        {"Escape", KeyDown(SDLK_ESCAPE), true},
        {"a click on OK", Click(picture, 0), true},
        {"the close", Closed(), true},
        {"a letter", KeyDown(SDLK_a), false},
        {"a click beside OK", Click(picture, picture.button.width), false},
        {"a right click on OK", Click(picture, 0, SDL_BUTTON_RIGHT), false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // An Escape left over from the case before would close this window too early.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_Event event = each.event;
        SDL_Event escape = KeyDown(SDLK_ESCAPE);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        ASSERT_EQ(SDL_PushEvent(&escape), 1);
        EXPECT_TRUE(ShowErrorWindow("Snuggery", text));
        SDL_PumpEvents();
        // With no buffer this only counts. After Enter the Escape is left, so 1; after a letter
        // the Escape itself closed the window, so 0.
        const int left = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN);
        EXPECT_EQ(left == 1, each.closes);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (isDriverOurs) {
        unsetenv("SDL_VIDEODRIVER");
    }
}

}  // namespace
}  // namespace snug
