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

#include "platform/core/log.h"
#include "platform/gfx/render/back_buffer.h"
#include "platform/gfx/render/gl_drawer.h"

namespace snug {
namespace {

constexpr int kMinWindowWidth = 480;
constexpr int kMinWindowHeight = 320;
// How many draws back a piece may join one with its brush. Each draw costs a software driver
// microseconds, while looking further back costs each piece more than it saves.
constexpr std::size_t kBatchLookBack = 32;
// How long a window's size must rest before a frame shows only its changed parts again.
constexpr int kFramesToSettle = 30;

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

GlDrawer::Blend DrawerBlend(Brush::Blend blend) {
    switch (blend) {
        case Brush::Blend::Over:
            return GlDrawer::Blend::Over;
        case Brush::Blend::Add:
            return GlDrawer::Blend::Add;
        case Brush::Blend::Replace:
            break;
    }
    return GlDrawer::Blend::Replace;
}

bool IsInside(const Box& inner, const Box& outer) {
    return outer.Contains(inner.min) && outer.Contains(inner.max);
}

void LogWay(const BackBuffer& backBuffer) {
    const bool copies = backBuffer.Way() == ShowingWay::CopyParts;
    Log::Info("Drawing with {}: {}", backBuffer.Renderer().empty() ? "SDL" : backBuffer.Renderer(),
              copies ? "the changed parts of each frame are copied to the screen"
                     : "each frame is swapped with the display's refresh");
}

Vec2 SizeOf(SDL_Texture* texture) {
    int width = 1;
    int height = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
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
    bool isWindow = false;
    // Only a bench asks, and the area of every piece of every frame is not free.
    bool countsFilled = false;
    double filledScreens = 0;

    // The frame as last shown, which each Show brings up to date where it changed.
    TextureHandle kept{nullptr, SDL_DestroyTexture};
    Vec2 keptSize{0};
    FrameDamage damage;
    bool mustShow = true;
    // Frames still to be swapped whole since the window's size last changed.
    int framesToSettle = 0;
    // Where the window can show parts of its back buffer, that is the kept frame instead.
    std::optional<BackBuffer> backBuffer;
    // What the last Show painted on the back buffer, for the next to show.
    std::vector<Box> shownParts;
    bool mustPresent = false;
    // Hands what has been drawn so far to the device, without waiting for it: with OpenGL.
    void (*flushDevice)() = nullptr;
    // Draws past SDL's renderer, where it is OpenGL.
    std::unique_ptr<GlDrawer> drawer;

    // The frame's draws so far, in order. A piece joins the latest with its brush that nothing
    // drawn since overlaps, so that the picture stays the same with fewer draws.
    struct Batch {
        Brush brush;
        Box bounds;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches;
    std::size_t batchCount = 0;
    std::vector<RenderVertex> clipped;

    Batch& BatchFor(const Brush& brush, const Box& bounds) {
        const std::size_t oldest = batchCount - std::min(batchCount, kBatchLookBack);
        for (std::size_t index = batchCount; index > oldest; --index) {
            Batch& batch = batches[index - 1];
            if (batch.brush == brush) {
                batch.bounds = batch.bounds.Union(bounds);
                return batch;
            }
            if (batch.bounds.Overlaps(bounds)) {
                break;
            }
        }
        if (batchCount == batches.size()) {
            batches.emplace_back();
        }
        Batch& batch = batches[batchCount++];
        batch.brush = brush;
        batch.bounds = bounds;
        batch.vertices.clear();
        batch.indices.clear();
        return batch;
    }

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
    if (SDL_RendererInfo info{}; SDL_GetRendererInfo(_state->renderer.get(), &info) == 0 &&
                                 std::string_view(info.name) == "opengl") {
        _state->flushDevice = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
        if (_state->premultiplied) {
            _state->drawer = GlDrawer::For(_state->renderer.get());
        }
    }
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
    state->isWindow = true;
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

std::unique_ptr<RenderDevice> RenderDevice::OpenSurface(int width, int height) {
    auto state = std::make_unique<State>();
    state->surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    state->renderer.reset(SDL_CreateSoftwareRenderer(state->surface.get()));
    if (!state->renderer) {
        Fail("Cannot draw");
    }
    return std::unique_ptr<RenderDevice>(new RenderDevice(std::move(state)));
}

SDL_Window* RenderDevice::NativeWindow() const {
    return _state->window.get();
}

void RenderDevice::SetHiddenSize(int width, int height) {
    if (_state->window && !_state->isWindow) {
        SDL_SetWindowSize(_state->window.get(), width, height);
    }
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
    _state->damage.MarkWritten(texture.get(), {0, 0, width, height}, SizeOf(texture.get()));
    return texture;
}

void RenderDevice::Upload(SDL_Texture* texture, const PixelRect& rect, Bitmap bitmap) {
    if (!_state->premultiplied) {
        bitmap.Unpremultiply();
    }
    _state->damage.MarkWritten(texture, rect, SizeOf(texture));
    const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
    SDL_UpdateTexture(texture, &area, bitmap.Data(), rect.width * static_cast<int>(sizeof(Uint32)));
}

void RenderDevice::Show(const Color& background, const PolygonList& polygons) {
    State& state = *_state;
    const Vec2 size = OutputSize();
    const Box screen{{0, 0}, size};
    if (!state.backBuffer) {
        state.backBuffer.emplace(state.window.get());
        if (state.isWindow) {
            LogWay(*state.backBuffer);
        }
    }
    const bool canCopyParts = state.backBuffer->Way() == ShowingWay::CopyParts;
    if (canCopyParts && state.backBuffer->DisplayedSize() != size) {
        state.framesToSettle = kFramesToSettle;
    }
    if (state.keptSize != size) {
        state.kept.reset();
        state.keptSize = size;
        state.damage.Invalidate();
        state.mustShow = true;
        state.framesToSettle = kFramesToSettle;
    }
    // While the window's size moves, the driver's idea of it, SDL's and the display's can each be
    // ahead of the others or behind, and a copy that reaches past the driver's buffer ends the
    // program. Each frame then swaps, which shows the whole of the last frame whatever the size,
    // and paints the next whole.
    const bool isSettling = canCopyParts && state.framesToSettle > 0;
    if (isSettling) {
        --state.framesToSettle;
        state.shownParts.clear();
        state.backBuffer->Resize();
        state.damage.Invalidate();
    }
    ShowPainted();
    const std::vector<Box> damaged = state.damage.Next(polygons, screen, background);
    if (damaged.empty() && !state.mustShow) {
        return;
    }
    double filled = 0;
    if (canCopyParts) {
        filled = PaintFrame({size, false}, background, polygons, damaged);
        if (!isSettling) {
            state.shownParts = state.mustShow ? std::vector{screen} : damaged;
            state.mustShow = false;
        }
    } else {
        filled = ShowKeptFrame(background, polygons, damaged);
        state.mustPresent = true;
        state.mustShow = false;
    }
    SDL_RenderFlush(state.renderer.get());
    if (state.flushDevice) {
        state.flushDevice();
    }
    state.filledScreens += filled / std::max(size.x * size.y, 1.0f);
}

void RenderDevice::ShowPainted() {
    State& state = *_state;
    if (state.shownParts.empty()) {
        return;
    }
    // The window's size may have moved since the painting, and a copy must not reach past what
    // the driver's buffer holds.
    if (state.backBuffer->DisplayedSize() == state.keptSize) {
        state.backBuffer->ShowParts(state.shownParts);
    } else {
        state.framesToSettle = kFramesToSettle;
    }
    state.shownParts.clear();
}

void RenderDevice::FinishShowing() {
    State& state = *_state;
    if (std::exchange(state.mustPresent, false)) {
        SDL_RenderPresent(state.renderer.get());
    }
}

double RenderDevice::ShowKeptFrame(const Color& background, const PolygonList& polygons,
                                   const std::vector<Box>& damaged) {
    State& state = *_state;
    SDL_Renderer* renderer = state.renderer.get();
    const Vec2 size = state.keptSize;
    if (!state.kept) {
        state.kept = TextureHandle(
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              static_cast<int>(size.x), static_cast<int>(size.y)),
            SDL_DestroyTexture);
        if (!state.kept) {
            Fail("Cannot keep the frame");
        }
        SDL_SetTextureBlendMode(state.kept.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(state.kept.get(), SDL_ScaleModeNearest);
    }
    double filled = 0;
    if (!damaged.empty()) {
        if (SDL_SetRenderTarget(renderer, state.kept.get()) != 0) {
            Fail("Cannot keep the frame");
        }
        filled = PaintFrame({size, true}, background, polygons, damaged);
        SDL_SetRenderTarget(renderer, nullptr);
    }
    if (state.drawer) {
        const auto corner = [&](float x, float y) {
            return SDL_Vertex{{x * size.x, y * size.y}, {255, 255, 255, 255}, {x, y}};
        };
        const std::array corners{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
        const std::array indices{0, 1, 2, 0, 2, 3};
        state.drawer->Begin(static_cast<int>(size.x), static_cast<int>(size.y), false);
        state.drawer->Draw(state.kept.get(), false, GlDrawer::Blend::Replace, corners, indices);
        state.drawer->End();
    } else {
        SDL_RenderCopy(renderer, state.kept.get(), nullptr, nullptr);
    }
    return filled + size.x * size.y;
}

void RenderDevice::ShowAgain() {
    _state->mustShow = true;
}

void RenderDevice::CountFilledScreens() {
    _state->countsFilled = true;
}

double RenderDevice::FilledScreens() const {
    return _state->filledScreens;
}

Picture RenderDevice::Capture(int width, int height, const Color& background,
                              const PolygonList& polygons) {
    SDL_Renderer* renderer = _state->renderer.get();
    // Destroying the target also turns the renderer back to its window.
    const TextureHandle target(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_TARGET, width, height),
                               SDL_DestroyTexture);
    if (!target || SDL_SetRenderTarget(renderer, target.get()) != 0) {
        Fail("Cannot capture the screen");
    }
    const Box whole{{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
    PaintFrame({whole.max, true}, background, polygons, std::span(&whole, 1));
    return ReadPixels(width, height);
}

Picture RenderDevice::KeptFrame() {
    State& state = *_state;
    const int width = static_cast<int>(state.keptSize.x);
    const int height = static_cast<int>(state.keptSize.y);
    if (state.kept && SDL_SetRenderTarget(state.renderer.get(), state.kept.get()) != 0) {
        Fail("Cannot read the kept frame");
    }
    Picture picture = ReadPixels(width, height);
    SDL_SetRenderTarget(state.renderer.get(), nullptr);
    return picture;
}

Picture RenderDevice::ReadPixels(int width, int height) {
    Picture picture(width, height);
    const std::span<Pixel> pixels = picture.Pixels();
    if (SDL_RenderReadPixels(_state->renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width * static_cast<int>(sizeof(Pixel))) != 0) {
        Fail("Cannot read the screen");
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

double RenderDevice::PaintFrame(const Target& target, const Color& background,
                                const PolygonList& polygons, std::span<const Box> boxes) {
    State& state = *_state;
    const float height = target.size.y;
    // Where an opaque polygon is to cover the box, as a room's back wall does, a software
    // rasteriser would fill those pixels twice.
    const Brush ground{.blend = Brush::Blend::Replace};
    for (const Box& damaged : boxes) {
        for (const Box& box : Uncovered(damaged, polygons.Covers())) {
            const auto corner = [&](float x, float y) {
                return RenderVertex{{x, y}, {}, background.WithAlpha(1)};
            };
            Lay(height, ground,
                std::array{corner(box.min.x, box.min.y), corner(box.max.x, box.min.y),
                           corner(box.max.x, box.max.y), corner(box.min.x, box.max.y)},
                box);
        }
    }
    // Each polygon is cut to the boxes, rather than the device to each box in turn, so that the
    // batches stay as long as they are.
    double filled = 0;
    for (const PolygonList::Polygon& polygon : polygons.Polygons()) {
        const std::span<const RenderVertex> corners = polygons.CornersOf(polygon);
        const Box& bounds = polygon.bounds;
        for (const Box& box : boxes) {
            const Box area = polygon.clip ? polygon.clip->Intersection(box) : box;
            if (area.IsEmpty() || !area.Overlaps(bounds)) {
                continue;
            }
            std::span<const RenderVertex> piece = corners;
            Box pieceBounds = bounds;
            if (!IsInside(bounds, area)) {
                ClipPolygon(corners, area, state.clipped);
                piece = state.clipped;
                pieceBounds = bounds.Intersection(area);
            }
            if (!piece.empty()) {
                Lay(height, polygon.brush, piece, pieceBounds);
                filled += state.countsFilled ? PolygonArea(piece) : 0;
            }
        }
    }
    Flush(target);
    return filled;
}

void RenderDevice::Lay(float height, const Brush& brush, std::span<const RenderVertex> corners,
                       const Box& bounds) {
    State& state = *_state;
    State::Batch& batch = state.BatchFor(brush, bounds);
    const int first = static_cast<int>(batch.vertices.size());
    for (const RenderVertex& corner : corners) {
        batch.vertices.push_back({{corner.position.x, height - corner.position.y},
                                  Bytes(corner.color, state.premultiplied),
                                  {corner.uv.x, corner.uv.y}});
    }
    for (int last = first + 2; last < static_cast<int>(batch.vertices.size()); ++last) {
        batch.indices.insert(batch.indices.end(), {first, last - 1, last});
    }
}

void RenderDevice::Flush(const Target& target) {
    State& state = *_state;
    SDL_Renderer* renderer = state.renderer.get();
    if (GlDrawer* drawer = state.drawer.get()) {
        drawer->Begin(static_cast<int>(target.size.x), static_cast<int>(target.size.y),
                      target.isTexture);
        for (const State::Batch& batch : std::span(state.batches).first(state.batchCount)) {
            drawer->Draw(batch.brush.texture, batch.brush.smooth, DrawerBlend(batch.brush.blend),
                         batch.vertices, batch.indices);
        }
        drawer->End();
        state.batchCount = 0;
        return;
    }
    for (const State::Batch& batch : std::span(state.batches).first(state.batchCount)) {
        const SDL_BlendMode mode = ModeOf(batch.brush.blend, state.premultiplied);
        if (SDL_Texture* texture = batch.brush.texture) {
            SDL_SetTextureBlendMode(texture, mode);
            const auto filter = batch.brush.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
            if (SDL_ScaleMode now{}; SDL_GetTextureScaleMode(texture, &now) == 0 && now != filter) {
                // SDL changes a filter at once, even for what it has yet to draw, and afterwards
                // forgets which texture it had bound.
                SDL_RenderFlush(renderer);
                SDL_SetTextureScaleMode(texture, filter);
                SDL_GL_UnbindTexture(texture);
            }
        } else {
            SDL_SetRenderDrawBlendMode(renderer, mode);
        }
        SDL_RenderGeometry(renderer, batch.brush.texture, batch.vertices.data(),
                           static_cast<int>(batch.vertices.size()), batch.indices.data(),
                           static_cast<int>(batch.indices.size()));
    }
    state.batchCount = 0;
}

}  // namespace snug
