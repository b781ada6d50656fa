#include "platform/gfx/render/back_buffer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace snug {
namespace {

constexpr std::size_t kMostCopies = 4;

using QueryExtensions = const char* (*)(Display*, int);
using CurrentDrawable = unsigned long (*)();

template <typename Function>
Function Find(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

}  // namespace

BackBuffer::BackBuffer(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0 ||
        !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    Display* display = info.info.x11.display;
    const auto extensions = Find<QueryExtensions>("glXQueryExtensionsString");
    const auto current = Find<CurrentDrawable>("glXGetCurrentDrawable");
    // Only where the window draws through the X server's own OpenGL, which would take asking
    // anything else amiss.
    if (extensions == nullptr || current == nullptr || current() != info.info.x11.window ||
        std::strstr(extensions(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer") ==
            nullptr) {
        return;
    }
    _display = display;
    _drawable = info.info.x11.window;
    _copy = Find<Copy>("glXCopySubBufferMESA");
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
