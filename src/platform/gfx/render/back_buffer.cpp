#include "platform/gfx/render/back_buffer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace snug {
namespace {

constexpr std::size_t kMostCopies = 4;
constexpr unsigned kRendererName = 0x1F01;

using QueryExtensions = const char* (*)(Display*, int);
using CurrentDrawable = unsigned long (*)();
using GetString = const unsigned char* (*)(unsigned);

template <typename Function>
Function Find(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

// Mesa's names for the drivers that draw on the processor.
constexpr std::array kSoftwareRenderers{"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};

}  // namespace

ShowingWay ShowingWayFor(std::string_view renderer, bool canCopyParts) {
    const auto names = [&](std::string_view software) {
        return renderer.find(software) != std::string_view::npos;
    };
    const bool isSoftware = std::ranges::any_of(kSoftwareRenderers, names);
    return isSoftware && canCopyParts ? ShowingWay::CopyParts : ShowingWay::Swap;
}

BackBuffer::BackBuffer(SDL_Window* window) : _window(window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0 ||
        !SDL_GetWindowWMInfo(window, &info)) {
        return;
    }
    if (const auto getString = Find<GetString>("glGetString")) {
        if (const unsigned char* name = getString(kRendererName)) {
            _renderer = reinterpret_cast<const char*>(name);
        }
    }
    if (info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    Display* display = info.info.x11.display;
    const auto extensions = Find<QueryExtensions>("glXQueryExtensionsString");
    const auto current = Find<CurrentDrawable>("glXGetCurrentDrawable");
    // The window must be what GLX draws on: under another way to the display the drawable
    // would be somebody else's, and copying from it would show nothing of ours.
    const bool canCopy =
        extensions != nullptr && current != nullptr && current() == info.info.x11.window &&
        std::strstr(extensions(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer") !=
            nullptr;
    if (ShowingWayFor(_renderer, canCopy) == ShowingWay::CopyParts) {
        _display = display;
        _drawable = info.info.x11.window;
        _copy = Find<Copy>("glXCopySubBufferMESA");
    }
}

void BackBuffer::Resize() const {
    if (_copy) {
        SDL_GL_SwapWindow(_window);
    }
}

Vec2 BackBuffer::DisplayedSize() const {
    if (!_copy) {
        return {0, 0};
    }
    ::Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    XGetGeometry(static_cast<Display*>(_display), _drawable, &root, &x, &y, &width, &height,
                 &border, &depth);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void BackBuffer::ShowParts(std::span<const Box> boxes) const {
    if (!_copy || boxes.empty()) {
        return;
    }
    const auto copy = [&](const Box& box) {
        _copy(_display, _drawable, static_cast<int>(box.min.x), static_cast<int>(box.min.y),
              static_cast<int>(box.Size().x), static_cast<int>(box.Size().y));
    };
    // Each copy waits for the display, which takes longer than copying more pixels at once.
    if (boxes.size() > kMostCopies) {
        Box all = boxes.front();
        for (const Box& box : boxes) {
            all = all.Union(box);
        }
        copy(all);
        return;
    }
    for (const Box& box : boxes) {
        copy(box);
    }
}

}  // namespace snug
