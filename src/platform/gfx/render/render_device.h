#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/core/math.h"
#include "platform/gfx/art/bitmap.h"
#include "platform/gfx/picture.h"

struct SDL_Texture;
struct SDL_Window;

namespace snug {

using TextureHandle = std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)>;

// A corner of a polygon: screen pixels with y up, and 0 to 1 across the texture.
struct RenderVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

// How polygons are laid on the screen. Neighbours with the same brush go out in one batch.
struct Brush {
    enum class Blend { Over, Replace, Add };

    // None paints the corners' colours alone.
    SDL_Texture* texture = nullptr;
    Blend blend = Blend::Over;
    // Off where texels fall exactly on pixels, which spares a software rasteriser the filtering.
    bool smooth = true;

    bool operator==(const Brush&) const = default;
};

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

    // `paint` clears and fills one frame, which is then shown in the window or handed back.
    void Show(const std::function<void()>& paint);
    Picture Capture(int width, int height, const std::function<void()>& paint);

    void Clear(const Color& color);
    void SetClip(const std::optional<Box>& box);
    // A convex polygon.
    void Fill(const Brush& brush, std::span<const RenderVertex> corners);

private:
    struct State;

    explicit RenderDevice(std::unique_ptr<State> state);
    void PaintFrame(int height, const std::function<void()>& paint);
    void Flush();

    std::unique_ptr<State> _state;
};

}  // namespace snug
