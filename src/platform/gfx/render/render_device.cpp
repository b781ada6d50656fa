#include "platform/gfx/render/render_device.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>
#include <link.h>
#endif

namespace snug {
namespace {

constexpr int kMinWindowWidth = 480;
constexpr int kMinWindowHeight = 320;

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// Asked first, because the libraries that SDL would try print complaints of their own.
bool IsSurelyWithoutDisplay() {
    const auto isSet = [](const char* name) { return SDL_getenv(name) != nullptr; };
    return std::string_view(SDL_GetPlatform()) == "Linux" &&
           std::ranges::none_of(
               std::array{"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"},
               isSet);
}

// Software OpenGL takes and frees megabytes in every frame. Left to itself, the C library may hand
// them back to the system each time, which more than doubles a frame's cost.
void KeepFreedMemoryAtHand() {
#ifdef __GLIBC__
    constexpr int kMegabyte = 1 << 20;
    mallopt(M_TRIM_THRESHOLD, 12 * kMegabyte);
    mallopt(M_MMAP_THRESHOLD, kMegabyte / 2);
#endif
}

// What an OpenGL driver keeps for the whole run is freed with it. SDL unloads the driver when its
// video ends, before the process does, and LeakSanitizer would then find the driver's memory
// unreferenced and from nowhere. A sanitized build keeps every library that is loaded by then.
void KeepDriversForTheLeakCheck() {
#ifdef __SANITIZE_ADDRESS__
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void*) {
            if (library->dlpi_name != nullptr && library->dlpi_name[0] != '\0') {
                dlopen(library->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
#endif
}

// Keeps SDL's video running, with a named driver or with the one that suits the desktop.
class VideoSystem {
public:
    explicit VideoSystem(const char* driver) {
        if (driver != nullptr) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
        }
        _running = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    ~VideoSystem() {
        if (_running) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;

    bool IsRunning() const { return _running; }

    // Without a display SDL settles, unasked, for a driver that shows nothing.
    bool HasDisplay() const {
        if (!_running) {
            return false;
        }
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        return SDL_getenv("SDL_VIDEODRIVER") != nullptr ||
               (driver != "offscreen" && driver != "dummy" && driver != "evdev");
    }

private:
    bool _running = false;
};

SDL_BlendMode PremultipliedMode(SDL_BlendFactor keptOfScreen) {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, keptOfScreen, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, keptOfScreen, SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode ModeOf(Brush::Blend blend, bool premultiplied) {
    switch (blend) {
        case Brush::Blend::Over:
            return premultiplied ? PremultipliedMode(SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA)
                                 : SDL_BLENDMODE_BLEND;
        case Brush::Blend::Add:
            return premultiplied ? PremultipliedMode(SDL_BLENDFACTOR_ONE) : SDL_BLENDMODE_ADD;
        case Brush::Blend::Replace:
            break;
    }
    return SDL_BLENDMODE_NONE;
}

bool IsSameClip(const std::optional<Box>& a, const std::optional<Box>& b) {
    return a && b ? a->min == b->min && a->max == b->max : !a && !b;
}

Uint8 Byte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

SDL_Color Bytes(const Color& color, bool premultiplied) {
    const float factor = premultiplied ? std::min(color.a, 1.0f) : 1;
    return {Byte(color.r * factor), Byte(color.g * factor), Byte(color.b * factor), Byte(color.a)};
}

}  // namespace

struct RenderDevice::State {
    std::optional<VideoSystem> video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer{nullptr, SDL_DestroyRenderer};
    bool premultiplied = false;
    double filledScreens = 0;

    Brush brush;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    bool Open(const std::string& title, int width, int height, Uint32 windowFlags, Uint32 flags) {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        // Asking for OpenGL at once saves SDL from making the window a second time.
        for (const Uint32 api : {Uint32{SDL_WINDOW_OPENGL}, Uint32{0}}) {
            window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height,
                                          windowFlags | api));
            renderer.reset(window ? SDL_CreateRenderer(window.get(), -1, flags) : nullptr);
            if (renderer) {
                return true;
            }
        }
        return false;
    }
};

RenderDevice::RenderDevice(std::unique_ptr<State> state) : _state(std::move(state)) {
    _state->premultiplied =
        SDL_SetRenderDrawBlendMode(_state->renderer.get(), ModeOf(Brush::Blend::Over, true)) == 0;
}

RenderDevice::~RenderDevice() = default;

std::unique_ptr<RenderDevice> RenderDevice::OpenWindow(const std::string& title, int width,
                                                       int height, bool vsync) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    auto state = std::make_unique<State>();
    if (IsSurelyWithoutDisplay() || !state->video.emplace(nullptr).HasDisplay()) {
        throw std::runtime_error("There is no display to open a window on.");
    }
    if (!state->Open(title, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI,
                     vsync ? SDL_RENDERER_PRESENTVSYNC : 0)) {
        Fail("Cannot open a window");
    }
    KeepFreedMemoryAtHand();
    KeepDriversForTheLeakCheck();
    SDL_SetWindowMinimumSize(state->window.get(), kMinWindowWidth, kMinWindowHeight);
    return std::unique_ptr<RenderDevice>(new RenderDevice(std::move(state)));
}

std::unique_ptr<RenderDevice> RenderDevice::OpenHeadless() {
    // Nobody reads events here, so SDL must not turn Ctrl+C into one.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    auto state = std::make_unique<State>();
    if (!state->video.emplace("offscreen").IsRunning() ||
        !state->Open("", 1, 1, SDL_WINDOW_HIDDEN, SDL_RENDERER_ACCELERATED)) {
        return OpenSoftware();
    }
    KeepDriversForTheLeakCheck();
    return std::unique_ptr<RenderDevice>(new RenderDevice(std::move(state)));
}

std::unique_ptr<RenderDevice> RenderDevice::OpenSoftware() {
    auto state = std::make_unique<State>();
    state->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    state->renderer.reset(SDL_CreateSoftwareRenderer(state->surface.get()));
    if (!state->renderer) {
        Fail("Cannot draw");
    }
    return std::unique_ptr<RenderDevice>(new RenderDevice(std::move(state)));
}

SDL_Window* RenderDevice::NativeWindow() const {
    return _state->window.get();
}

Vec2 RenderDevice::OutputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_state->renderer.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

TextureHandle RenderDevice::CreateTexture(int width, int height) {
    TextureHandle texture(SDL_CreateTexture(_state->renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STATIC, width, height),
                          SDL_DestroyTexture);
    if (!texture) {
        Fail("Cannot make a texture");
    }
    return texture;
}

void RenderDevice::Upload(SDL_Texture* texture, const PixelRect& rect, Bitmap bitmap) {
    if (!_state->premultiplied) {
        bitmap.Unpremultiply();
    }
    const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
    SDL_UpdateTexture(texture, &area, bitmap.Data(), rect.width * static_cast<int>(sizeof(Uint32)));
}

void RenderDevice::Show(const Color& background, const PolygonList& polygons) {
    const Vec2 size = OutputSize();
    PaintFrame(size.y, background, polygons);
    SDL_RenderPresent(_state->renderer.get());
    const Box screen{{0, 0}, size};
    double filled = 0;
    for (const PolygonList::Polygon& polygon : polygons.Polygons()) {
        filled += AreaWithin(polygons.CornersOf(polygon), polygon.clip.value_or(screen));
    }
    _state->filledScreens += filled / std::max(size.x * size.y, 1.0f);
}

double RenderDevice::FilledScreens() const {
    return _state->filledScreens;
}

Picture RenderDevice::Capture(int width, int height, const Color& background,
                              const PolygonList& polygons) {
    SDL_Renderer* renderer = _state->renderer.get();
    Picture picture(width, height);
    // Destroying the target also turns the renderer back to its window.
    const TextureHandle target(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_TARGET, width, height),
                               SDL_DestroyTexture);
    if (!target || SDL_SetRenderTarget(renderer, target.get()) != 0) {
        Fail("Cannot capture the screen");
    }
    PaintFrame(static_cast<float>(height), background, polygons);
    const std::span<Pixel> pixels = picture.Pixels();
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width * static_cast<int>(sizeof(Pixel))) != 0) {
        Fail("Cannot capture the screen");
    }
    for (std::size_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::ranges::swap_ranges(pixels.subspan(top * width, width),
                                 pixels.subspan(bottom * width, width));
    }
    for (Pixel& pixel : pixels) {
        pixel.a = SDL_ALPHA_OPAQUE;
    }
    return picture;
}

void RenderDevice::PaintFrame(float height, const Color& background, const PolygonList& polygons) {
    State& state = *_state;
    const SDL_Color bytes = Bytes(background, false);
    SDL_SetRenderDrawColor(state.renderer.get(), bytes.r, bytes.g, bytes.b, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(state.renderer.get());

    std::optional<Box> clip;
    for (const PolygonList::Polygon& polygon : polygons.Polygons()) {
        if (!IsSameClip(polygon.clip, clip)) {
            clip = polygon.clip;
            SetClip(height, clip);
        }
        if (polygon.brush != state.brush) {
            Flush();
            state.brush = polygon.brush;
        }
        const int first = static_cast<int>(state.vertices.size());
        for (const RenderVertex& corner : polygons.CornersOf(polygon)) {
            state.vertices.push_back({{corner.position.x, height - corner.position.y},
                                      Bytes(corner.color, state.premultiplied),
                                      {corner.uv.x, corner.uv.y}});
        }
        for (int last = first + 2; last < static_cast<int>(state.vertices.size()); ++last) {
            state.indices.insert(state.indices.end(), {first, last - 1, last});
        }
    }
    SetClip(height, std::nullopt);
}

void RenderDevice::SetClip(float height, const std::optional<Box>& box) {
    Flush();
    const Box area = box.value_or(Box{});
    const SDL_Rect rect{static_cast<int>(area.min.x), static_cast<int>(height - area.max.y),
                        static_cast<int>(area.Size().x), static_cast<int>(area.Size().y)};
    SDL_RenderSetClipRect(_state->renderer.get(), box ? &rect : nullptr);
}

void RenderDevice::Flush() {
    State& state = *_state;
    if (!state.indices.empty()) {
        const SDL_BlendMode mode = ModeOf(state.brush.blend, state.premultiplied);
        if (SDL_Texture* texture = state.brush.texture) {
            SDL_SetTextureBlendMode(texture, mode);
            const auto filter = state.brush.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
            if (SDL_ScaleMode now{}; SDL_GetTextureScaleMode(texture, &now) == 0 && now != filter) {
                // SDL changes a filter at once, even for what it has yet to draw, and afterwards
                // forgets which texture it had bound.
                SDL_RenderFlush(state.renderer.get());
                SDL_SetTextureScaleMode(texture, filter);
                SDL_GL_UnbindTexture(texture);
            }
        } else {
            SDL_SetRenderDrawBlendMode(state.renderer.get(), mode);
        }
        SDL_RenderGeometry(state.renderer.get(), state.brush.texture, state.vertices.data(),
                           static_cast<int>(state.vertices.size()), state.indices.data(),
                           static_cast<int>(state.indices.size()));
    }
    state.vertices.clear();
    state.indices.clear();
}

}  // namespace snug
