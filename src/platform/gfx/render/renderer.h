#pragma once

#include <memory>
#include <optional>

#include "platform/gfx/picture.h"
#include "platform/gfx/render/raster_cache.h"
#include "platform/gfx/render/render_device.h"

namespace snug {

// Paints the scene on one device, with the pixels that it keeps for that device.
class Renderer {
public:
    explicit Renderer(std::unique_ptr<RenderDevice> device)
        : _device(std::move(device)), _cache(*_device) {}

    RenderDevice& Device() { return *_device; }
    RasterCache& Cache() { return _cache; }
    PolygonList& Polygons() { return _polygons; }

    void Present();
    Picture Capture();
    // See Screen::Prepare.
    bool Prepare();

private:
    void ListScene(bool exact);

    std::unique_ptr<RenderDevice> _device;
    RasterCache _cache;
    PolygonList _polygons;
    int _framesToRehearsal = 0;
};

// The run's service behind Screen.
struct ScreenState {
    int width = 1280;
    int height = 720;
    bool hasWindow = false;
    // See Screen::SetCover.
    std::optional<int> coverOrder;
    // The window's, or a headless one from the first capture on.
    std::unique_ptr<Renderer> renderer;
};

}  // namespace snug
