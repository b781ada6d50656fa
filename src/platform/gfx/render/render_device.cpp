/*
 * Opens SDL's renderer on a window, on a hidden window or on a plain surface, and draws cut
 * polygons through it. The openers fill a State and hand it to the constructor, which finds out
 * what the renderer can do and picks between a GlDrawer and SDL's own geometry calls. Painting
 * then runs in two steps that share the state's batcher: Cut lays out the batches, and Flush draws
 * them and empties the batcher. Where OpenGL runs but no drawer can be made, the openers give that
 * device up and build one that draws in software.
 */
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

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/core/log.h"
#include "platform/gfx/render/render_device_state.h"

namespace snug {
namespace {

// In SDL's window coordinates, which on a high-density display can be fewer than the real pixels
// that OutputSize gives.
constexpr int kMinWindowWidth = 480;
constexpr int kMinWindowHeight = 320;

// Asked first, because the libraries that SDL would try print complaints of their own.
bool IsSurelyWithoutDisplay() {
    // Being set is enough, whatever the value: one of these variables leaves the question to SDL.
    // On any platform but Linux the answer is false, and SDL is asked as well.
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
    // How much free memory may gather at the top of the heap before the C library gives it back:
    // 12 megabytes.
    mallopt(M_TRIM_THRESHOLD, 12 * kMegabyte);
    mallopt(M_MMAP_THRESHOLD, kMegabyte / 2);
#endif
}

// SNUGGERY_PROGRAMS names the one set of programs to draw with, "assembly" or "glsl", or "none"
// to draw as where the driver has neither, so that every way can be taken on any driver. Else the
// assembly comes first, as the lighter of the two.
std::vector<GlDrawer::Programs> ProgramsToTry() {
    using Programs = GlDrawer::Programs;
    const std::string_view named =
        SDL_getenv("SNUGGERY_PROGRAMS") ? SDL_getenv("SNUGGERY_PROGRAMS") : "";
    if (named == "assembly") {
        return {Programs::Assembly};
    }
    if (named == "glsl") {
        return {Programs::Shading};
    }
    if (named == "none") {
        return {};
    }
    // A variable that is unset, or that holds any other word, matches none of the names above and
    // leaves both kinds to try.
    return {Programs::Assembly, Programs::Shading};
}

// For the log in one line, and for a window in two.
constexpr std::string_view kCannotDraw =
    "This computer's OpenGL runs neither kind of drawing program that the game has,\n"
    "so the game draws on the processor instead, which is slower.";

// The text is copied because the message box needs the same words with their line break.
std::string InOneLine(std::string_view text) {
    std::string line(text);
    std::ranges::replace(line, '\n', ' ');
    return line;
}

// The source counts in full, since its colours are multiplied by their alpha already, and
// `keptOfScreen` says how much of the screen stays under it. For a red of 0.5 at alpha 0.5 over a
// red of 0.4, one minus source alpha gives 0.5 + 0.4 * 0.5 = 0.7, and a factor of one gives 0.9.
SDL_BlendMode PremultipliedMode(SDL_BlendFactor keptOfScreen) {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, keptOfScreen, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, keptOfScreen, SDL_BLENDOPERATION_ADD);
}

// The mode has to match the pixels: premultiplied ones under SDL's stock modes would be multiplied
// by their alpha twice. Replace ignores what lies below, so it is the same for both kinds.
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

// Needs no word on premultiplied pixels, unlike ModeOf, because the constructor makes a drawer
// only where the pixels are premultiplied.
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

}  // namespace

bool IsVideoSeen() {
    const char* running = SDL_GetCurrentVideoDriver();
    // SDL names no driver until its video has been started, and then nothing can be seen.
    if (!running) {
        return false;
    }
    const std::string_view driver = running;
    // With "offscreen" running, the answer is false if SDL settled on it by itself, and true if
    // SDL_VIDEODRIVER is set.
    return SDL_getenv("SDL_VIDEODRIVER") != nullptr ||
           (driver != "offscreen" && driver != "dummy" && driver != "evdev");
}

void KeepDriversForTheLeakCheck() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void*) {
            // The main program is listed with an empty name, and cannot be unloaded anyway.
            if (library->dlpi_name != nullptr && library->dlpi_name[0] != '\0') {
                // RTLD_NOLOAD loads nothing new and only finds the library already there;
                // RTLD_NODELETE then marks it to stay when its last user closes it. The handle is
                // dropped because nothing will close it.
                dlopen(library->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            // Any other value would end the walk before the remaining libraries.
            return 0;
        },
        nullptr);
#endif
}

bool RenderDevice::State::Device::Open(const std::string& title, int width, int height,
                                       Uint32 windowFlags, Uint32 flags, bool triesOpenGl) {
    // Hints and attributes are read while the window and the renderer are made, so they must all
    // be set before the loop below. With batching, SDL holds draws back until it is flushed, which
    // Flush has to allow for when it changes a texture's filter.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Drawing goes through programs of our own, and nothing is drawn in depth: SDL's programs
    // and a depth buffer would only take memory, several megabytes under software drawing.
    SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // Asking for OpenGL at once saves SDL from making the window a second time.
    for (const Uint32 api : {triesOpenGl ? Uint32{SDL_WINDOW_OPENGL} : Uint32{0}, Uint32{0}}) {
        window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      width, height, windowFlags | api));
        // A window without a renderer counts as a failure too: the next pass replaces it with one
        // that did not ask for OpenGL, and leaves SDL to choose.
        renderer.reset(window ? SDL_CreateRenderer(window.get(), -1, flags) : nullptr);
        if (renderer) {
            return true;
        }
    }
    return false;
}

// The order matters: whether the renderer blends premultiplied pixels decides whether a drawer is
// made, and the batcher is told the same answer. OpenWindow may run this twice on one state, so
// what it sets must be right for the renderer held now.
RenderDevice::RenderDevice(std::unique_ptr<State> state) : _state(std::move(state)) {
    State::Device& device = _state->device;
    // Setting the mode is the test: SDL refuses a composed blend mode that the renderer does not
    // support, as its software renderer does.
    device.premultiplied =
        SDL_SetRenderDrawBlendMode(device.renderer.get(), ModeOf(Brush::Blend::Over, true)) == 0;
    if (device.IsOpenGl()) {
        // Looked up by name once the renderer has made its context. Either may come back null, so
        // callers check before they call.
        device.flushDevice = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
        device.finishDevice = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        if (device.premultiplied) {
            device.drawer = GlDrawer::For(device.renderer.get(), ProgramsToTry());
        }
    }
    if (device.drawer) {
        Log::Info("Drawing through programs in {}",
                  device.drawer->Kind() == GlDrawer::Programs::Assembly ? "OpenGL's assembly"
                                                                        : "the shading language");
    }
    _state->batcher.emplace(device.premultiplied);
}

// Also true where the renderer refused the premultiplied mode, since the constructor then tries no
// programs at all.
bool RenderDevice::CannotDrawThroughOpenGl() const {
    // SDL's renderer on OpenGL, left to itself, shows a black window.
    return _state->device.IsOpenGl() && !_state->device.drawer;
}

// Defined here, where State is complete; the header only declares it, and unique_ptr could not
// delete it there.
RenderDevice::~RenderDevice() = default;

std::unique_ptr<RenderDevice> RenderDevice::OpenWindow(const std::string& title, int width,
                                                       int height, bool vsync) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    auto state = std::make_unique<State>();
    if (IsSurelyWithoutDisplay() || !state->device.video.emplace(nullptr).HasDisplay()) {
        throw std::runtime_error("There is no display to open a window on.");
    }
    // Hidden until its owner has put it in its place: shown at once, it would stand in the middle
    // of the screen for as long as the renderer takes to start.
    constexpr Uint32 kWindowFlags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (!state->device.Open(title, width, height, kWindowFlags,
                            vsync ? SDL_RENDERER_PRESENTVSYNC : 0)) {
        Fail("Cannot open a window");
    }
    state->device.isWindow = true;
    KeepFreedMemoryAtHand();
    // Comes after Open, because only libraries loaded by now are kept, and the driver is loaded
    // along with the window and renderer.
    KeepDriversForTheLeakCheck();
    auto device = std::unique_ptr<RenderDevice>(new RenderDevice(std::move(state)));
    if (device->CannotDrawThroughOpenGl()) {
        Log::Error("{}", InOneLine(kCannotDraw));
        // The state outlives the device that failed, so SDL's video goes on running while the
        // window and renderer are replaced.
        std::unique_ptr<State> software = std::move(device->_state);
        device.reset();
        // The renderer goes before the window that it draws on.
        software->device.renderer.reset();
        software->device.window.reset();
        software->device.flushDevice = nullptr;
        if (!software->device.Open(title, width, height, kWindowFlags, SDL_RENDERER_SOFTWARE,
                                   false)) {
            Fail("Cannot open a window");
        }
        software->device.isWindow = true;
        // The text is made a string for its ending zero, which a string_view does not promise; the
        // temporary lasts until the box is closed.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(),
                                 std::string(kCannotDraw).c_str(), software->device.window.get());
        // Running the constructor again sets `premultiplied` anew and replaces the batcher, both
        // of which were settled for the OpenGL renderer.
        device = std::unique_ptr<RenderDevice>(new RenderDevice(std::move(software)));
    }
    SDL_SetWindowMinimumSize(device->NativeWindow(), kMinWindowWidth, kMinWindowHeight);
    return device;
}

std::unique_ptr<RenderDevice> RenderDevice::OpenHeadless() {
    // Nobody reads events here, so SDL must not turn Ctrl+C into one.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    auto state = std::make_unique<State>();
    // The window is one pixel in size until SetHiddenSize changes it, and `isWindow` is not set
    // here, which is what lets that method act.
    if (!state->device.video.emplace("offscreen").IsRunning() ||
        !state->device.Open("", 1, 1, SDL_WINDOW_HIDDEN, SDL_RENDERER_ACCELERATED)) {
        return OpenSoftware();
    }
    KeepDriversForTheLeakCheck();
    auto device = std::unique_ptr<RenderDevice>(new RenderDevice(std::move(state)));
    if (device->CannotDrawThroughOpenGl()) {
        Log::Error("{}", InOneLine(kCannotDraw));
        return OpenSoftware();
    }
    return device;
}

std::unique_ptr<RenderDevice> RenderDevice::OpenSurface(int width, int height) {
    auto state = std::make_unique<State>();
    state->device.surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    // Without a surface SDL makes no renderer either, so the one check below covers both failures.
    state->device.renderer.reset(SDL_CreateSoftwareRenderer(state->device.surface.get()));
    if (!state->device.renderer) {
        Fail("Cannot draw");
    }
    return std::unique_ptr<RenderDevice>(new RenderDevice(std::move(state)));
}

SDL_Window* RenderDevice::NativeWindow() const {
    return _state->device.window.get();
}

void RenderDevice::SetHiddenSize(int width, int height) {
    // A window meant for a person keeps the size that its user gives it, and a device on a surface
    // has no window to resize.
    if (_state->device.window && !_state->device.isWindow) {
        SDL_SetWindowSize(_state->device.window.get(), width, height);
    }
}

Vec2 RenderDevice::OutputSize() const {
    // Zeros stand if SDL cannot tell the size.
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_state->device.renderer.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

TextureHandle RenderDevice::CreateTexture(int width, int height) {
    // A static texture is written only now and then, through Upload, and cannot be a render
    // target; Capture makes its own kind for that.
    TextureHandle texture(SDL_CreateTexture(_state->device.renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STATIC, width, height),
                          SDL_DestroyTexture);
    if (!texture) {
        Fail("Cannot make a texture");
    }
    return texture;
}

Picture RenderDevice::Capture(int width, int height, const Color& background,
                              const PolygonList& polygons) {
    SDL_Renderer* renderer = _state->device.renderer.get();
    // Destroying the target also turns the renderer back to its window.
    const TextureHandle target(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_TARGET, width, height),
                               SDL_DestroyTexture);
    if (!target || SDL_SetRenderTarget(renderer, target.get()) != 0) {
        Fail("Cannot capture the screen");
    }
    const Box whole{{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
    // One box over the whole target, so that nothing is left out. The target is still set when
    // ReadPixels runs, which reads whatever is set at the time.
    PaintFrame({whole.max, true}, background, polygons, std::span(&whole, 1));
    return ReadPixels(width, height);
}

Picture RenderDevice::ReadPixels(int width, int height) {
    Picture picture(width, height);
    const std::span<Pixel> pixels = picture.Pixels();
    // No rectangle means the whole target, so `width` and `height` must be the target's own, or
    // the rows would not fit the picture. RGBA32 is red, green, blue, alpha in byte order on every
    // machine, written straight into the pixels.
    if (SDL_RenderReadPixels(_state->device.renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                             pixels.data(), width * static_cast<int>(sizeof(Pixel))) != 0) {
        Fail("Cannot read the screen");
    }
    for (std::size_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::ranges::swap_ranges(pixels.subspan(top * width, width),
                                 pixels.subspan(bottom * width, width));
    }
    // Blending leaves alpha of its own in the target, which means nothing in a finished frame.
    for (Pixel& pixel : pixels) {
        pixel.a = SDL_ALPHA_OPAQUE;
    }
    return picture;
}

double RenderDevice::PaintFrame(const Target& target, const Color& background,
                                const PolygonList& polygons, std::span<const Box> boxes) {
    const double filled = Cut(target.size.y, background, polygons, boxes);
    Flush(target);
    return filled;
}

// Show may run this on its helper thread while the main thread shows the last frame's parts, so it
// must go on using the batcher alone. Show waits for it to finish before it calls Flush.
double RenderDevice::Cut(float height, const Color& background, const PolygonList& polygons,
                         std::span<const Box> boxes) {
    return _state->batcher->Cut(height, background, polygons, boxes, _state->showing.countsFilled);
}

void RenderDevice::Flush(const Target& target) {
    State& state = *_state;
    SDL_Renderer* renderer = state.device.renderer.get();
    Batcher& batcher = *state.batcher;
    const std::span<const Batcher::Batch> batches = batcher.Batches();
    if (GlDrawer* drawer = state.device.drawer.get()) {
        batcher.Join();
        drawer->Begin(static_cast<int>(target.size.x), static_cast<int>(target.size.y),
                      target.isTexture);
        // All batches go up in one piece, and each draw below then names its stretch of it.
        drawer->Upload(batcher.JoinedVertices(), batcher.JoinedIndices());
        // Running sums that find each batch in the joined arrays, so the loop must follow the
        // order of joining. After a batch of 4 vertices and 6 indices, one of 3 and 3 is drawn as
        // {6, 3, 4, 6}: first index, count of indices, first and last vertex.
        std::size_t firstIndex = 0;
        int firstVertex = 0;
        for (const Batcher::Batch& batch : batches) {
            const int vertexCount = static_cast<int>(batch.vertices.size());
            drawer->Draw(
                batch.brush.texture, batch.brush.smooth, DrawerBlend(batch.brush.blend),
                {firstIndex, batch.indices.size(), firstVertex, firstVertex + vertexCount - 1});
            firstIndex += batch.indices.size();
            firstVertex += vertexCount;
        }
        drawer->End();
        // This path returns early and so must empty the batcher itself, or the next painting would
        // find these batches still there.
        batcher.Clear();
        return;
    }
    for (const Batcher::Batch& batch : batches) {
        const SDL_BlendMode mode = ModeOf(batch.brush.blend, state.device.premultiplied);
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
            // Geometry without a texture takes its blend mode from the renderer, and textured
            // geometry from its texture.
            SDL_SetRenderDrawBlendMode(renderer, mode);
        }
        SDL_RenderGeometry(renderer, batch.brush.texture, batch.vertices.data(),
                           static_cast<int>(batch.vertices.size()), batch.indices.data(),
                           static_cast<int>(batch.indices.size()));
    }
    batcher.Clear();
}

}  // namespace snug
