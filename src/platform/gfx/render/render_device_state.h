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
#include "platform/gfx/render/batcher.h"
#include "platform/gfx/render/frame_damage.h"
#include "platform/gfx/render/gl_drawer.h"
#include "platform/gfx/render/render_device.h"

namespace snug {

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

    bool HasDisplay() const { return _running && IsVideoSeen(); }

private:
    bool _running = false;
};

struct RenderDevice::State {
    // SDL's video, window and renderer, and what draws past the renderer. Written by the device's
    // opening and its drawing alone (render_device.cpp).
    struct Device {
        std::optional<VideoSystem> video;
        std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, SDL_DestroyWindow};
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
        std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer{nullptr,
                                                                        SDL_DestroyRenderer};
        bool premultiplied = false;
        bool isWindow = false;
        // Hands what has been drawn so far to the device, without waiting for it: with OpenGL.
        void (*flushDevice)() = nullptr;
        // Waits for all that has been handed to the device to be done: with OpenGL.
        void (*finishDevice)() = nullptr;
        // Draws past SDL's renderer, where it is OpenGL.
        std::unique_ptr<GlDrawer> drawer;

        // Opens a window that SDL's renderer draws on, with OpenGL unless it is not to be tried
        // or cannot be had.
        bool Open(const std::string& title, int width, int height, Uint32 windowFlags, Uint32 flags,
                  bool triesOpenGl = true);
        bool IsOpenGl() const {
            SDL_RendererInfo info{};
            return SDL_GetRendererInfo(renderer.get(), &info) == 0 &&
                   std::string_view(info.name) == "opengl";
        }
    };

    // The frame as last shown, and how it reaches the screen. Written by the showing alone
    // (render_device_show.cpp), on the main thread, but for the damage, which the helper finds
    // while the last frame's parts are copied and the main thread waits for before it reads.
    struct Showing {
        // Only a bench asks, and the area of every piece of every frame is not free.
        bool countsFilled = false;
        double filledScreens = 0;
        RenderDevice::Spent spent;
        // The frame as last shown, which each Show brings up to date where it changed.
        TextureHandle kept{nullptr, SDL_DestroyTexture};
        // Whether the kept frame reaches the window by a copy rather than a draw.
        bool copiesKept = false;
        Vec2 keptSize{0};
        FrameDamage damage;
        bool mustShow = true;
        // Frames still to be swapped whole since the window's size last changed.
        int framesToSettle = 0;
        // Where the window can show parts of its back buffer, that is the kept frame instead.
        std::optional<BackBuffer> backBuffer;
        // What the last Show painted on the back buffer, for the next to show.
        std::vector<Box> shownParts;
        // The window's size as the display gave it to the last showing of those parts, for the
        // next Show to take.
        std::optional<Vec2> displayedSize;
        // Cuts a frame's polygons while the last frame is being shown; made on the first showing.
        std::optional<WorkerPool> helper;
        bool mustPresent = false;
        // Where the back buffer keeps a frame of some frames ago, the damage of each frame since,
        // newest first, so that a frame painted on it repaints only what it lacks. A new size
        // damages its first frame whole, which bounds what any later frame takes from before it.
        std::deque<std::vector<Box>> earlierDamage;
        // For a test: buffers of the device's own, painted and shown in turn, each keeping what
        // was painted on it, as the back buffers of a driver that tells their age.
        struct OwnBuffer {
            TextureHandle texture{nullptr, SDL_DestroyTexture};
            // The count of frames shown when it was painted; 0 if it never was.
            std::uint64_t paintedAt = 0;
        };
        std::vector<OwnBuffer> ownBuffers;
        std::size_t nextBuffer = 0;
        std::optional<std::size_t> shownBuffer;
        std::uint64_t framesShown = 0;
    };

    Device device;
    Showing showing;
    // The frame's draws, which the thread that cuts the frame lays (Batcher) and the main thread
    // flushes. Made with the device, once it knows how it blends.
    std::optional<Batcher> batcher;
};

}  // namespace snug
