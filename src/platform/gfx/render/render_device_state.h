#pragma once

// What the device's source files share: its state, and what opens and keeps SDL's video.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/worker_pool.h"
#include "platform/gfx/render/back_buffer.h"
#include "platform/gfx/render/frame_damage.h"
#include "platform/gfx/render/gl_drawer.h"
#include "platform/gfx/render/render_device.h"

namespace snug {

// How many draws back a piece may join one with its brush. Each draw costs a software driver
// microseconds, while looking further back costs each piece more than it saves.
constexpr std::size_t kBatchLookBack = 32;

// In one line for the player, with what SDL says went wrong.
[[noreturn]] inline void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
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
    // The window's size as the display gave it to the last showing of those parts, for the next
    // Show to take.
    std::optional<Vec2> displayedSize;
    // Where the back buffer keeps a frame of some frames ago, the damage of each frame since,
    // newest first, so that a frame painted on it repaints only what it lacks. A new size damages
    // its first frame whole, which bounds what any later frame takes from before it.
    std::deque<std::vector<Box>> earlierDamage;
    // For a test: buffers of the device's own, painted and shown in turn, each keeping what was
    // painted on it, as the back buffers of a driver that tells their age.
    struct OwnBuffer {
        TextureHandle texture{nullptr, SDL_DestroyTexture};
        // The count of frames shown when it was painted; 0 if it never was.
        std::uint64_t paintedAt = 0;
    };
    std::vector<OwnBuffer> ownBuffers;
    std::size_t nextBuffer = 0;
    std::optional<std::size_t> shownBuffer;
    std::uint64_t framesShown = 0;
    // Cuts a frame's polygons while the last frame is being shown; made on the first showing.
    std::optional<WorkerPool> helper;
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
    // The colour of the last corner laid, and its bytes for the device.
    Color lastColor;
    SDL_Color lastBytes{255, 255, 255, 255};
    // All the batches' vertices and indices, for the drawer to take at once. Kept for their room.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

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

    bool IsOpenGl() const {
        SDL_RendererInfo info{};
        return SDL_GetRendererInfo(renderer.get(), &info) == 0 &&
               std::string_view(info.name) == "opengl";
    }

    bool Open(const std::string& title, int width, int height, Uint32 windowFlags, Uint32 flags,
              bool triesOpenGl = true) {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        // Drawing goes through programs of our own, and nothing is drawn in depth: SDL's programs
        // and a depth buffer would only take memory, several megabytes under software drawing.
        SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        // Asking for OpenGL at once saves SDL from making the window a second time.
        for (const Uint32 api : {triesOpenGl ? Uint32{SDL_WINDOW_OPENGL} : Uint32{0}, Uint32{0}}) {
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

}  // namespace snug
