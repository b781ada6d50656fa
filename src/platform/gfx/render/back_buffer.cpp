/*
 * Chooses how a window's frames are shown and wraps the driver functions that this takes. The
 * constructor does all the looking up, and needs the window's OpenGL context to be current, since
 * it asks what is being drawn on. At most one of the copy function and the two age queries ends up
 * set, and the other methods go by which of them is null.
 */
#include "platform/gfx/render/back_buffer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace snug {
namespace {

// With more boxes than this, ShowParts makes one copy around them all.
constexpr std::size_t kMostCopies = 4;
constexpr unsigned kRendererName = 0x1F01;
constexpr int kGlxBackBufferAge = 0x20F4;
constexpr int kEglBufferAge = 0x313D;
constexpr int kEglExtensions = 0x3055;
constexpr int kEglDraw = 0x3059;

using QueryExtensions = const char* (*)(Display*, int);
using CurrentDrawable = unsigned long (*)();
using GetString = const unsigned char* (*)(unsigned);
using EglCurrentDisplay = void* (*)();
using EglQueryString = const char* (*)(void*, int);

// Compares whole names between spaces, as a plain search would also find a name that merely begins
// a longer one. A null list names nothing.
bool Names(const char* extensions, std::string_view extension) {
    for (std::string_view rest = extensions != nullptr ? extensions : ""; !rest.empty();) {
        const std::size_t end = std::min(rest.find(' '), rest.size());
        if (rest.substr(0, end) == extension) {
            return true;
        }
        // After the last name there is no space to skip, and removing more than is left would be
        // undefined.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

bool IsSwapAsked() {
    const char* asked = SDL_getenv("SNUGGERY_SHOWING");
    return asked != nullptr && (std::string_view(asked) == "swap" || IsDrawingAsked());
}

// Null if the name is not found. GLX may give an address even for a function that the driver
// lacks, so an extension's name is looked for before its function is used.
template <typename Function>
Function Find(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

// Mesa's names for the drivers that draw on the processor.
constexpr std::array kSoftwareRenderers{"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};

}  // namespace

bool IsDrawingAsked() {
    const char* asked = SDL_getenv("SNUGGERY_SHOWING");
    return asked != nullptr && std::string_view(asked) == "draw";
}

ShowingWay ShowingWayFor(std::string_view renderer, bool canCopyParts) {
    const auto names = [&](std::string_view software) {
        // The name may stand anywhere in the renderer's string, which often goes on with versions
        // and other details.
        return renderer.find(software) != std::string_view::npos;
    };
    const bool isSoftware = std::ranges::any_of(kSoftwareRenderers, names);
    return isSoftware && canCopyParts && !IsSwapAsked() ? ShowingWay::CopyParts : ShowingWay::Swap;
}

BackBuffer::BackBuffer(SDL_Window* window) : _window(window) {
    SDL_SysWMinfo info;
    // SDL fills in the window's details only if the caller has first stated the version it was
    // built against.
    SDL_VERSION(&info.version);
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0 ||
        !SDL_GetWindowWMInfo(window, &info)) {
        // The members keep their defaults: the way is Swap, the age 0 and the renderer's name
        // empty.
        return;
    }
    if (const auto getString = Find<GetString>("glGetString")) {
        if (const unsigned char* name = getString(kRendererName)) {
            _renderer = reinterpret_cast<const char*>(name);
        }
    }
    // Without X11 there is no GLX, which leaves EGL as the only source of an age.
    if (info.subsystem != SDL_SYSWM_X11) {
        FindAge(nullptr, 0);
        return;
    }
    Display* display = info.info.x11.display;
    const auto extensions = Find<QueryExtensions>("glXQueryExtensionsString");
    const auto current = Find<CurrentDrawable>("glXGetCurrentDrawable");
    // The window must be what GLX draws on: under another way to the display the drawable
    // would be somebody else's, and copying from it would show nothing of ours.
    const bool isGlx =
        extensions != nullptr && current != nullptr && current() == info.info.x11.window;
    // Null when GLX is not in use, so that neither extension is found below.
    const char* glxExtensions = isGlx ? extensions(display, DefaultScreen(display)) : nullptr;
    if (ShowingWayFor(_renderer, Names(glxExtensions, "GLX_MESA_copy_sub_buffer")) ==
        ShowingWay::CopyParts) {
        _display = display;
        _drawable = info.info.x11.window;
        _copy = Find<Copy>("glXCopySubBufferMESA");
        // No age is looked for here: without swaps, the back buffer keeps its contents.
        return;
    }
    // A window on X11 can be drawn through EGL too.
    if (!isGlx) {
        FindAge(nullptr, 0);
    } else if (Names(glxExtensions, "GLX_EXT_buffer_age")) {
        FindAge(display, info.info.x11.window);
    }
}

// A display means GLX, and that the caller has already found the age extension; null means trying
// EGL.
void BackBuffer::FindAge(void* display, unsigned long window) {
    if (display != nullptr) {
        _display = display;
        _drawable = window;
        _glxAge = Find<GlxQuery>("glXQueryDrawable");
        return;
    }
    // Not GLX, so EGL, whose names GLX would have answered with a stand-in of its own.
    const auto currentDisplay = Find<EglCurrentDisplay>("eglGetCurrentDisplay");
    const auto queryString = Find<EglQueryString>("eglQueryString");
    // Kept as a function, not a surface, so that Age asks for the current surface each time.
    _eglSurface = Find<EglCurrentSurface>("eglGetCurrentSurface");
    _eglDisplay = currentDisplay != nullptr ? currentDisplay() : nullptr;
    if (_eglDisplay != nullptr && queryString != nullptr && _eglSurface != nullptr &&
        Names(queryString(_eglDisplay, kEglExtensions), "EGL_EXT_buffer_age")) {
        _eglAge = Find<EglQuery>("eglQuerySurface");
    }
}

int BackBuffer::Age() const {
    if (_glxAge != nullptr) {
        // Stays 0, for unknown, if the query writes nothing.
        unsigned age = 0;
        _glxAge(_display, _drawable, kGlxBackBufferAge, &age);
        return static_cast<int>(age);
    }
    int age = 0;
    // EGL reports a failed query by returning 0, which is given as an unknown age.
    if (_eglAge == nullptr ||
        _eglAge(_eglDisplay, _eglSurface(kEglDraw), kEglBufferAge, &age) == 0) {
        return 0;
    }
    return age;
}

void BackBuffer::Resize() const {
    // On the other way each frame is swapped anyway, so nothing is done.
    if (_copy) {
        SDL_GL_SwapWindow(_window);
    }
}

Vec2 BackBuffer::DisplayedSize() const {
    // A size of 0 by 0 stands for no answer. Once _copy is set, so are the display and drawable
    // used below.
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
    // Asks the X server itself and waits for its reply, so each call costs a round trip.
    XGetGeometry(static_cast<Display*>(_display), _drawable, &root, &x, &y, &width, &height,
                 &border, &depth);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void BackBuffer::ShowParts(std::span<const Box> boxes) const {
    if (!_copy || boxes.empty()) {
        return;
    }
    const auto copy = [&](const Box& box) {
        // GLX counts y from the bottom for this copy, as the boxes do, so nothing is flipped.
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
