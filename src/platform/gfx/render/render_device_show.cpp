// How the device's kept frame reaches the screen, follows the window's size, and learns of texels
// written under it.

#include <SDL.h>

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "platform/core/log.h"
#include "platform/gfx/render/render_device_state.h"

namespace snug {
namespace {

// How long a window's size must rest before a frame shows only its changed parts again.
constexpr int kFramesToSettle = 30;
// How many frames back the damage is kept for a back buffer that the driver says is so old.
// Drivers keep two to four; an older buffer is painted whole.
constexpr std::size_t kMostAge = 4;

void LogWay(const BackBuffer& backBuffer) {
    const bool copies = backBuffer.Way() == ShowingWay::CopyParts;
    Log::Info("Drawing with {}: {}", backBuffer.Renderer().empty() ? "SDL" : backBuffer.Renderer(),
              copies                  ? "the changed parts of each frame are copied to the screen"
              : backBuffer.TellsAge() ? "each frame is swapped with the display's refresh, and "
                                        "the back buffer painted again where it is out of date"
                                      : "each frame is swapped with the display's refresh");
}

Vec2 SizeOf(SDL_Texture* texture) {
    int width = 1;
    int height = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

void RenderDevice::Show(const Color& background, const PolygonList& polygons) {
    State& state = *_state;
    const Vec2 size = OutputSize();
    const Box screen{{0, 0}, size};
    if (!state.showing.backBuffer) {
        state.showing.backBuffer.emplace(state.device.window.get());
        if (state.device.isWindow) {
            LogWay(*state.showing.backBuffer);
        }
    }
    const bool canCopyParts = state.showing.backBuffer->Way() == ShowingWay::CopyParts;
    // The back buffer keeps a frame of some frames ago, and the driver says which.
    const bool isAged = !canCopyParts &&
                        (state.showing.backBuffer->TellsAge() || !state.showing.ownBuffers.empty());
    if (state.showing.keptSize != size) {
        state.showing.kept.reset();
        for (State::Showing::OwnBuffer& buffer : state.showing.ownBuffers) {
            buffer = {};
        }
        state.showing.keptSize = size;
        state.showing.damage.Invalidate();
        state.showing.mustShow = true;
        state.showing.framesToSettle = kFramesToSettle;
    }
    // While the window's size moves, the driver's idea of it, SDL's and the display's can each be
    // ahead of the others or behind, and a copy that reaches past the driver's buffer ends the
    // program. Each frame then swaps, which shows the whole of the last frame whatever the size,
    // and paints the next whole.
    const bool wasSettling = canCopyParts && state.showing.framesToSettle > 0;
    if (wasSettling) {
        state.showing.shownParts.clear();
        state.showing.damage.Invalidate();
    }
    const int age = isAged ? BackBufferAge() : 0;
    // What changed since the last frame, and what is painted: on an aged back buffer, also what
    // changed in the frames since it was shown.
    std::vector<Box> damaged;
    std::vector<Box> painted;
    double filled = 0;
    const auto cut = [&] {
        state.batcher->Clear();
        damaged = state.showing.damage.Next(polygons, screen, background);
        painted = isAged ? WithEarlierDamage(damaged, age, screen) : damaged;
        filled = painted.empty() ? 0 : Cut(size.y, background, polygons, painted);
    };
    // Showing the last frame's parts mostly waits for the display, and finding the damage and
    // cutting the polygons to it need no more than a thread's time: the one goes on meanwhile.
    const auto cutting = std::make_shared<WorkerJob>(cut);
    if (!state.showing.shownParts.empty()) {
        if (!state.showing.helper) {
            state.showing.helper.emplace(1);
        }
        state.showing.helper->Add(cutting, true);
    }
    ShowPainted();
    // Asking the display costs a round trip, which showing the last frame's parts made already.
    const std::optional<Vec2> displayed = std::exchange(state.showing.displayedSize, std::nullopt);
    if (canCopyParts &&
        (displayed ? *displayed : state.showing.backBuffer->DisplayedSize()) != size) {
        state.showing.framesToSettle = kFramesToSettle;
    }
    cutting->Finish();
    const bool isSettling = canCopyParts && state.showing.framesToSettle > 0;
    if (isSettling) {
        --state.showing.framesToSettle;
        state.showing.backBuffer->Resize();
        if (!wasSettling) {
            state.showing.damage.Invalidate();
            cut();
        }
    }
    if (painted.empty() && !state.showing.mustShow) {
        return;
    }
    if (isAged) {
        PaintBackBuffer(size);
        state.showing.earlierDamage.push_front(std::move(damaged));
        if (state.showing.earlierDamage.size() >= kMostAge) {
            state.showing.earlierDamage.pop_back();
        }
        state.showing.mustShow = false;
    } else if (canCopyParts) {
        Flush({size, false});
        if (!isSettling) {
            state.showing.shownParts = state.showing.mustShow ? std::vector{screen} : damaged;
            state.showing.mustShow = false;
        }
    } else {
        filled += ShowKeptFrame(!damaged.empty());
        state.showing.mustPresent = true;
        state.showing.mustShow = false;
    }
    SDL_RenderFlush(state.device.renderer.get());
    if (state.device.flushDevice) {
        state.device.flushDevice();
    }
    state.showing.filledScreens += filled / std::max(size.x * size.y, 1.0f);
}

std::vector<Box> RenderDevice::WithEarlierDamage(const std::vector<Box>& damaged, int age,
                                                 const Box& screen) const {
    const State& state = *_state;
    if (damaged.empty() && !state.showing.mustShow) {
        return {};
    }
    // An age of 1 is the last frame shown; one more than the damage kept is a frame unknown.
    if (state.showing.mustShow || age < 1 ||
        static_cast<std::size_t>(age - 1) > state.showing.earlierDamage.size()) {
        return {screen};
    }
    std::vector<Box> all = damaged;
    for (std::size_t frame = 0; frame + 1 < static_cast<std::size_t>(age); ++frame) {
        const std::vector<Box>& earlier = state.showing.earlierDamage.at(frame);
        all.insert(all.end(), earlier.begin(), earlier.end());
    }
    return FrameDamage::Cover(all, screen);
}

int RenderDevice::BackBufferAge() const {
    const State& state = *_state;
    if (state.showing.ownBuffers.empty()) {
        return state.showing.backBuffer->Age();
    }
    const State::Showing::OwnBuffer& next = state.showing.ownBuffers[state.showing.nextBuffer];
    return next.paintedAt == 0 ? 0
                               : static_cast<int>(state.showing.framesShown + 1 - next.paintedAt);
}

void RenderDevice::PaintBackBuffer(Vec2 size) {
    State& state = *_state;
    if (state.showing.ownBuffers.empty()) {
        Flush({size, false});
        state.showing.mustPresent = true;
        return;
    }
    SDL_Renderer* renderer = state.device.renderer.get();
    State::Showing::OwnBuffer& buffer = state.showing.ownBuffers[state.showing.nextBuffer];
    if (!buffer.texture) {
        buffer.texture = TextureHandle(
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              static_cast<int>(size.x), static_cast<int>(size.y)),
            SDL_DestroyTexture);
    }
    if (!buffer.texture || SDL_SetRenderTarget(renderer, buffer.texture.get()) != 0) {
        Fail("Cannot paint a buffer");
    }
    Flush({size, true});
    SDL_SetRenderTarget(renderer, nullptr);
    buffer.paintedAt = ++state.showing.framesShown;
    state.showing.shownBuffer = state.showing.nextBuffer;
    state.showing.nextBuffer = (state.showing.nextBuffer + 1) % state.showing.ownBuffers.size();
}

void RenderDevice::ShowThroughBuffers(int count) {
    State& state = *_state;
    state.showing.ownBuffers =
        std::vector<State::Showing::OwnBuffer>(static_cast<std::size_t>(count));
    state.showing.nextBuffer = 0;
    state.showing.shownBuffer.reset();
    state.showing.damage.Invalidate();
    state.showing.mustShow = true;
}

void RenderDevice::ShowPainted() {
    State& state = *_state;
    if (state.showing.shownParts.empty()) {
        return;
    }
    // The window's size may have moved since the painting, and a copy must not reach past what
    // the driver's buffer holds.
    state.showing.displayedSize = state.showing.backBuffer->DisplayedSize();
    if (state.showing.displayedSize == state.showing.keptSize) {
        state.showing.backBuffer->ShowParts(state.showing.shownParts);
    } else {
        state.showing.framesToSettle = kFramesToSettle;
    }
    state.showing.shownParts.clear();
}

void RenderDevice::FinishShowing() {
    State& state = *_state;
    if (std::exchange(state.showing.mustPresent, false)) {
        SDL_RenderPresent(state.device.renderer.get());
    }
}

double RenderDevice::ShowKeptFrame(bool isDamaged) {
    State& state = *_state;
    SDL_Renderer* renderer = state.device.renderer.get();
    const Vec2 size = state.showing.keptSize;
    if (!state.showing.kept) {
        state.showing.kept = TextureHandle(
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              static_cast<int>(size.x), static_cast<int>(size.y)),
            SDL_DestroyTexture);
        if (!state.showing.kept) {
            Fail("Cannot keep the frame");
        }
        SDL_SetTextureBlendMode(state.showing.kept.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(state.showing.kept.get(), SDL_ScaleModeNearest);
    }
    if (isDamaged) {
        if (SDL_SetRenderTarget(renderer, state.showing.kept.get()) != 0) {
            Fail("Cannot keep the frame");
        }
        Flush({size, true});
        SDL_SetRenderTarget(renderer, nullptr);
    }
    if (state.device.drawer) {
        const auto corner = [&](float x, float y) {
            return SDL_Vertex{{x * size.x, y * size.y}, {255, 255, 255, 255}, {x, y}};
        };
        const std::array corners{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
        const std::array indices{0, 1, 2, 0, 2, 3};
        state.device.drawer->Begin(static_cast<int>(size.x), static_cast<int>(size.y), false);
        state.device.drawer->Upload(corners, indices);
        state.device.drawer->Draw(state.showing.kept.get(), false, GlDrawer::Blend::Replace,
                                  {0, indices.size(), 0, static_cast<int>(corners.size()) - 1});
        state.device.drawer->End();
    } else {
        SDL_RenderCopy(renderer, state.showing.kept.get(), nullptr, nullptr);
    }
    return size.x * size.y;
}

void RenderDevice::Upload(SDL_Texture* texture, const PixelRect& rect, Bitmap bitmap) {
    if (!_state->device.premultiplied) {
        bitmap.Unpremultiply();
    }
    // Nothing is drawn from texels never written, so this also tells a new texture in the place
    // of one that is gone from the old.
    _state->showing.damage.MarkWritten(texture, rect, SizeOf(texture));
    const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
    SDL_UpdateTexture(texture, &area, bitmap.Data(), rect.width * static_cast<int>(sizeof(Uint32)));
}

Picture RenderDevice::KeptFrame() {
    State& state = *_state;
    const int width = static_cast<int>(state.showing.keptSize.x);
    const int height = static_cast<int>(state.showing.keptSize.y);
    SDL_Texture* kept = state.showing.shownBuffer
                            ? state.showing.ownBuffers[*state.showing.shownBuffer].texture.get()
                            : state.showing.kept.get();
    if (kept && SDL_SetRenderTarget(state.device.renderer.get(), kept) != 0) {
        Fail("Cannot read the kept frame");
    }
    Picture picture = ReadPixels(width, height);
    SDL_SetRenderTarget(state.device.renderer.get(), nullptr);
    return picture;
}

void RenderDevice::ShowAgain() {
    _state->showing.mustShow = true;
}

void RenderDevice::CountFilledScreens() {
    _state->showing.countsFilled = true;
}

bool RenderDevice::DrawsDirectly() const {
    return _state->device.drawer != nullptr;
}

std::optional<GlDrawer::Programs> RenderDevice::Programs() const {
    if (!_state->device.drawer) {
        return std::nullopt;
    }
    return _state->device.drawer->Kind();
}

double RenderDevice::FilledScreens() const {
    return _state->showing.filledScreens;
}

}  // namespace snug
