#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/gfx/art/bitmap.h"
#include "platform/gfx/picture.h"
#include "platform/gfx/render/polygon_list.h"

struct SDL_Window;

namespace snug {

using TextureHandle = std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)>;

// SDL's renderer, on a window or on nothing. It hides that only some renderers can blend
// premultiplied pixels. Main thread only.
class RenderDevice {
public:
    // Throws, in one line for the player, if there is no display.
    static std::unique_ptr<RenderDevice> OpenWindow(const std::string& title, int width, int height,
                                                    bool vsync);
    // OpenGL without a display if the machine can do that, and plain software if not.
    static std::unique_ptr<RenderDevice> OpenHeadless();
    static std::unique_ptr<RenderDevice> OpenSoftware();
    ~RenderDevice();

    SDL_Window* NativeWindow() const;
    // The window's size in real pixels.
    Vec2 OutputSize() const;

    TextureHandle CreateTexture(int width, int height);
    void Upload(SDL_Texture* texture, const PixelRect& rect, Bitmap bitmap);

    // Each paints one frame, to show it in the window or to hand it back.
    void Show(const Color& background, const PolygonList& polygons);
    Picture Capture(int width, int height, const Color& background, const PolygonList& polygons);
    // How many screens of pixels the shown frames have filled so far: what a device that draws
    // in software pays for.
    double FilledScreens() const;

private:
    struct State;

    explicit RenderDevice(std::unique_ptr<State> state);
    void PaintFrame(float height, const Color& background, const PolygonList& polygons);
    void SetClip(float height, const std::optional<Box>& box);
    void Flush();

    std::unique_ptr<State> _state;
};

}  // namespace snug
