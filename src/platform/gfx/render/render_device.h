#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/gfx/art/bitmap.h"
#include "platform/gfx/picture.h"
#include "platform/gfx/render/frame_damage.h"
#include "platform/gfx/render/gl_drawer.h"
#include "platform/gfx/render/polygon_list.h"

struct SDL_Window;

namespace snug {

// What an OpenGL driver keeps for the whole run is freed with it. SDL unloads the driver when its
// video ends, before the process does, and LeakSanitizer would then find the driver's memory
// unreferenced and from nowhere; and ThreadSanitizer, told to pass over the driver's own calls,
// stops at its unloading. A sanitized build keeps every library that is loaded by then; any other
// does nothing.
void KeepDriversForTheLeakCheck();

// Whether the video driver that SDL runs shows its windows to a person. Without a display SDL
// settles, unasked, for one that shows nothing, where a window that waits for the player would
// wait for ever; one named in SDL_VIDEODRIVER counts as seen.
bool IsVideoSeen();

using TextureHandle = std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)>;

// SDL's renderer, on a window or on nothing. It hides that only some renderers can blend
// premultiplied pixels. Main thread only; while Show copies the last frame's parts to the screen,
// a thread of the device's own cuts the new frame's polygons.
class RenderDevice {
public:
    // Throws, in one line for the player, if there is no display.
    static std::unique_ptr<RenderDevice> OpenWindow(const std::string& title, int width, int height,
                                                    bool vsync);
    // OpenGL without a display if the machine can do that, and plain software if not.
    static std::unique_ptr<RenderDevice> OpenHeadless();
    static std::unique_ptr<RenderDevice> OpenSoftware() { return OpenSurface(1, 1); }
    // Draws in software on a surface of that size, which is then the size of what Show paints.
    static std::unique_ptr<RenderDevice> OpenSurface(int width, int height);
    ~RenderDevice();

    SDL_Window* NativeWindow() const;
    // For a device with a hidden window and no display: paints at this size from now on.
    void SetHiddenSize(int width, int height);
    // The window's size in real pixels.
    Vec2 OutputSize() const;

    TextureHandle CreateTexture(int width, int height);
    void Upload(SDL_Texture* texture, const PixelRect& rect, Bitmap bitmap);

    // Brings a kept frame up to date, painting again only what changed since the last call, and
    // starts showing it; FinishShowing shows it. In between a device that draws in software is
    // still filling pixels on threads of its own, so that the main thread is free for other work.
    // Where the window's back buffer is the kept frame, the pixels go on being filled until
    // ShowPainted, which the next frame calls as it begins and the next Show calls if it has not,
    // as a graphics card's queue of swaps holds a frame back by one. Shows nothing new when
    // nothing changed.
    void Show(const Color& background, const PolygonList& polygons);
    void FinishShowing();
    void ShowPainted();
    // The window has lost what it showed, as when it is uncovered: the next Show puts the kept
    // frame back even if nothing changed.
    void ShowAgain();
    // Paints a whole frame and hands it back.
    Picture Capture(int width, int height, const Color& background, const PolygonList& polygons);
    // The kept frame as the shown frames have left it: what the screen holds, or is about to.
    Picture KeptFrame();
    // For a test, on a device whose frames would be swapped: from now on shows them through
    // `count` buffers of its own in turn, each of which keeps what was painted on it, as the back
    // buffers of a driver that tells how many frames ago each was shown.
    void ShowThroughBuffers(int count);
    // From now on, counts how many screens of pixels the shown frames fill: what a device that
    // draws in software pays for.
    void CountFilledScreens();
    double FilledScreens() const;
    // What the shown frames have taken of the calling thread, in milliseconds.
    struct Spent {
        // Waiting for the last frame's pixels to be filled, and showing them.
        double waiting = 0;
        // Handing the frame's draws to the driver.
        double drawing = 0;
    };
    Spent TimeSpent() const;
    // The draws that the shown frames have handed to the driver, and their changes of state; none
    // where OpenGL does not draw them itself.
    GlDrawer::Counts DrawsHanded() const;
    // Whether OpenGL draws the batches itself, rather than SDL's renderer, and with which programs.
    bool DrawsDirectly() const;
    std::optional<GlDrawer::Programs> Programs() const;

private:
    struct State;

    explicit RenderDevice(std::unique_ptr<State> state);
    // On OpenGL without programs that it runs, where the device must draw in software instead.
    bool CannotDrawThroughOpenGl() const;
    // What a painting goes to: the window, or a texture of SDL's renderer.
    struct Target {
        Vec2 size;
        bool isTexture = false;
    };

    // Paints what lies within the boxes, which are apart, and returns how many pixels it filled.
    double PaintFrame(const Target& target, const Color& background, const PolygonList& polygons,
                      std::span<const Box> boxes);
    // The part of painting that needs neither SDL nor OpenGL, and so no particular thread: lays
    // out the batches for a target of that height, which Flush then draws, on the main thread.
    double Cut(float height, const Color& background, const PolygonList& polygons,
               std::span<const Box> boxes);
    // Draws the batches on the kept texture where the frame is damaged, and then the texture
    // whole. Returns how many pixels drawing it whole fills.
    double ShowKeptFrame(bool isDamaged);
    // The boxes, apart, that bring a back buffer shown `age` frames ago up to this frame.
    std::vector<Box> WithEarlierDamage(const std::vector<Box>& damaged, int age,
                                       const Box& screen) const;
    int BackBufferAge() const;
    // Draws the batches on the back buffer, to be swapped.
    void PaintBackBuffer(Vec2 size);
    // The render target's pixels, top row first.
    Picture ReadPixels(int width, int height);
    void Flush(const Target& target);

    std::unique_ptr<State> _state;
};

}  // namespace snug
