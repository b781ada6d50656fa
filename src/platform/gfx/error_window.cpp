/*
 * Draws an error message into plain pixels with Pango and Cairo, then shows them in a bare SDL
 * window. DrawErrorMessage lays out the text first, since its height sets the picture's height and
 * its direction the button's side. ShowErrorWindow copies the finished pixels to the window
 * whenever it needs repainting and tests clicks against the button rectangle that came with them.
 * It runs its own event loop, so it blocks until the window is closed or waiting for events fails.
 */
#include "platform/gfx/error_window.h"

#include <SDL.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/gfx/fonts/line_breaks.h"
#include "platform/gfx/render/render_device.h"

namespace snug {
namespace {

constexpr char kFont[] = "Quicksand,Noto Sans 11";
constexpr char kButtonFont[] = "Quicksand,Noto Sans Bold 11";
constexpr int kMargin = 20;
constexpr int kTextWidth = 460;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 30;
constexpr int kGap = 16;

// The deleter is a plain function pointer, so it has to be given along with the object.
template <typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void Fill(cairo_t* cairo, std::uint32_t rgb) {
    cairo_set_source_rgb(cairo, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
}

Owned<PangoLayout> MakeLayout(PangoContext* context, const std::string& text, const char* font) {
    Owned<PangoLayout> layout(pango_layout_new(context),
                              [](PangoLayout* layout) { g_object_unref(layout); });
    // The layout copies the description, so this one can be freed at once.
    PangoFontDescription* description = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout.get(), description);
    pango_font_description_free(description);
    // Each paragraph takes its own direction from its first strong letter, so that the player's
    // Arabic reads from the right and the English cause under it from the left.
    pango_layout_set_auto_dir(layout.get(), TRUE);
    // Breaks between words where it can, and inside a word that is wider than the line, such as a
    // long file path.
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    // Lines break as the game's own texts do.
    PangoAttrList* attributes = pango_attr_list_new();
    // Pango counts an attribute's range in bytes of the layout's text, so the text has to be set
    // before this.
    KeepWordsWhole(attributes, pango_layout_get_text(layout.get()));
    pango_layout_set_attributes(layout.get(), attributes);
    // Gives up only this function's reference; the layout holds its own.
    pango_attr_list_unref(attributes);
    return layout;
}

}  // namespace

ErrorPicture DrawErrorMessage(const std::string& message) {
    std::string text = message;
    // A bad byte would make Pango draw nothing at all.
    for (const char* bad = text.data();
         !g_utf8_validate(bad, static_cast<gssize>(text.data() + text.size() - bad), &bad);) {
        text[bad - text.data()] = '?';
    }
    // A context of its own: the run's is not there when the game fails to start.
    Owned<PangoContext> context(pango_font_map_create_context(pango_cairo_font_map_get_default()),
                                [](PangoContext* context) { g_object_unref(context); });
    Owned<PangoLayout> lines = MakeLayout(context.get(), text, kFont);
    // Pango measures widths in 1/PANGO_SCALE of a pixel. The label gets no width and so is not
    // wrapped.
    pango_layout_set_width(lines.get(), kTextWidth * PANGO_SCALE);
    Owned<PangoLayout> label = MakeLayout(context.get(), "OK", kButtonFont);

    ErrorPicture picture;
    int textWidth = 0;
    int textHeight = 0;
    pango_layout_get_pixel_size(lines.get(), &textWidth, &textHeight);
    picture.missingGlyphs = pango_layout_get_unknown_glyphs_count(lines.get());
    const PangoLayoutLine* first = pango_layout_get_line_readonly(lines.get(), 0);
    picture.isRightToLeft = first && first->resolved_dir == PANGO_DIRECTION_RTL;
    picture.width = kTextWidth + 2 * kMargin;
    // The width is fixed at 460 + 2 * 20 = 500, while the height follows the text: 40 px of lines
    // give 20 + 40 + 16 + 30 + 20 = 126.
    picture.height = kMargin + textHeight + kGap + kButtonHeight + kMargin;
    // The button's x is 20 when the text reads from the right, otherwise 500 - 20 - 88 = 392.
    picture.button = {picture.isRightToLeft ? kMargin : picture.width - kMargin - kButtonWidth,
                      picture.height - kMargin - kButtonHeight, kButtonWidth, kButtonHeight};

    Owned<cairo_surface_t> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height),
        cairo_surface_destroy);
    Owned<cairo_t> cairo(cairo_create(surface.get()), cairo_destroy);
    Fill(cairo.get(), 0xF7F3EE);
    cairo_paint(cairo.get());

    Fill(cairo.get(), 0x3B3330);
    cairo_move_to(cairo.get(), kMargin, kMargin);
    pango_cairo_show_layout(cairo.get(), lines.get());

    const auto& button = picture.button;
    constexpr double kRadius = 6;
    // Starts afresh, so that no line runs from the text's position to the first arc. The four arcs
    // then go clockwise from the top right corner, and Cairo joins them with the straight sides.
    cairo_new_sub_path(cairo.get());
    cairo_arc(cairo.get(), button.x + button.width - kRadius, button.y + kRadius, kRadius,
              -M_PI / 2, 0);
    cairo_arc(cairo.get(), button.x + button.width - kRadius, button.y + button.height - kRadius,
              kRadius, 0, M_PI / 2);
    cairo_arc(cairo.get(), button.x + kRadius, button.y + button.height - kRadius, kRadius,
              M_PI / 2, M_PI);
    cairo_arc(cairo.get(), button.x + kRadius, button.y + kRadius, kRadius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cairo.get());
    Fill(cairo.get(), 0xE8795A);
    cairo_fill(cairo.get());
    int labelWidth = 0;
    int labelHeight = 0;
    pango_layout_get_pixel_size(label.get(), &labelWidth, &labelHeight);
    Fill(cairo.get(), 0xFFFFFF);
    // Centres the label: one 20 px wide starts (88 - 20) / 2 = 34 px into the button.
    cairo_move_to(cairo.get(), button.x + (button.width - labelWidth) / 2,
                  button.y + (button.height - labelHeight) / 2);
    pango_cairo_show_layout(cairo.get(), label.get());

    // Cairo may still hold back drawing until the flush, so it has to come before the pixels are
    // read.
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    // A row in Cairo's surface may be longer than its pixels, so the rows are copied one by one
    // into the tightly packed vector.
    const int stride = cairo_image_surface_get_stride(surface.get());
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        // CAIRO_FORMAT_RGB24 leaves the top byte undefined; here it becomes a full alpha.
        std::transform(row, row + picture.width, picture.pixels.begin() + y * picture.width,
                       [](std::uint32_t pixel) { return pixel | 0xFF000000u; });
    }
    return picture;
}

bool ShowErrorWindow(const std::string& title, const std::string& message) {
    // The game's own handlers for ending signals stay: one ends the game while this is shown.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    // Where no display answered, nobody could close it: the failure is then told on the terminal.
    if (!IsVideoSeen()) {
        // SDL counts the starts of a subsystem, so each way out after a successful start quits it
        // once.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    ErrorPicture picture = DrawErrorMessage(message);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         picture.width, picture.height, SDL_WINDOW_SHOWN);
    SDL_Surface* shown = window ? SDL_GetWindowSurface(window) : nullptr;
    KeepDriversForTheLeakCheck();
    // This surface borrows the picture's pixels without copying them, so `picture` must outlive
    // it.
    SDL_Surface* drawn =
        SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width, picture.height, 32,
                                           picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!shown || !drawn) {
        // SDL_FreeSurface accepts null, so it needs no check of its own.
        SDL_FreeSurface(drawn);
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_RaiseWindow(window);
    const auto show = [&] {
        // The window's surface becomes invalid when the window is resized, so it is asked for
        // again at each repaint. It belongs to the window and is not freed here.
        SDL_BlitSurface(drawn, nullptr, SDL_GetWindowSurface(window), nullptr);
        SDL_UpdateWindowSurface(window);
    };
    show();
    const SDL_Rect button{picture.button.x, picture.button.y, picture.button.width,
                          picture.button.height};
    for (bool isOpen = true; isOpen;) {
        SDL_Event event;
        if (SDL_WaitEvent(&event) == 0) {
            // Waiting failed, so no event could close the window any more. The result is still
            // true, as the message was shown.
            break;
        }
        switch (event.type) {
            case SDL_QUIT:
                isOpen = false;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    isOpen = false;
                } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                           event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Nothing repaints the window between events, so it is drawn again when
                    // uncovered or resized.
                    show();
                }
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode key = event.key.keysym.sym;
                // Any other key leaves the window open.
                isOpen = key != SDLK_RETURN && key != SDLK_KP_ENTER && key != SDLK_ESCAPE;
                break;
            }
            case SDL_MOUSEBUTTONUP: {
                const SDL_Point at{event.button.x, event.button.y};
                // Only the release counts, wherever the press began. The window is created at the
                // picture's size, so the event's position is compared with the button's rectangle
                // directly.
                isOpen = event.button.button != SDL_BUTTON_LEFT ||
                         SDL_PointInRect(&at, &button) == SDL_FALSE;
                break;
            }
            default:
                break;
        }
    }
    SDL_FreeSurface(drawn);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

}  // namespace snug
