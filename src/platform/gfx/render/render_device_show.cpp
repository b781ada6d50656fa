// How the device's kept frame reaches the screen, and follows the window's size.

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

}  // namespace

void RenderDevice::Show(const Color& background, const PolygonList& polygons) {
    State& state = *_state;
    const Vec2 size = OutputSize();
    const Box screen{{0, 0}, size};
    if (!state.backBuffer) {
        state.backBuffer.emplace(state.window.get());
        if (state.isWindow) {
            LogWay(*state.backBuffer);
        }
    }
    const bool canCopyParts = state.backBuffer->Way() == ShowingWay::CopyParts;
    // The back buffer keeps a frame of some frames ago, and the driver says which.
    const bool isAged =
        !canCopyParts && (state.backBuffer->TellsAge() || !state.ownBuffers.empty());
    if (state.keptSize != size) {
        state.kept.reset();
        for (State::OwnBuffer& buffer : state.ownBuffers) {
            buffer = {};
        }
        state.keptSize = size;
        state.damage.Invalidate();
        state.mustShow = true;
        state.framesToSettle = kFramesToSettle;
    }
    // While the window's size moves, the driver's idea of it, SDL's and the display's can each be
    // ahead of the others or behind, and a copy that reaches past the driver's buffer ends the
    // program. Each frame then swaps, which shows the whole of the last frame whatever the size,
    // and paints the next whole.
    const bool wasSettling = canCopyParts && state.framesToSettle > 0;
    if (wasSettling) {
        state.shownParts.clear();
        state.damage.Invalidate();
    }
    const int age = isAged ? BackBufferAge() : 0;
    // What changed since the last frame, and what is painted: on an aged back buffer, also what
    // changed in the frames since it was shown.
    std::vector<Box> damaged;
    std::vector<Box> painted;
    double filled = 0;
    const auto cut = [&] {
        state.batchCount = 0;
        damaged = state.damage.Next(polygons, screen, background);
        painted = isAged ? WithEarlierDamage(damaged, age, screen) : damaged;
        filled = painted.empty() ? 0 : Cut(size.y, background, polygons, painted);
    };
    // Showing the last frame's parts mostly waits for the display, and finding the damage and
    // cutting the polygons to it need no more than a thread's time: the one goes on meanwhile.
    const auto cutting = std::make_shared<WorkerJob>(cut);
    if (!state.shownParts.empty()) {
        if (!state.helper) {
            state.helper.emplace(1);
        }
        state.helper->Add(cutting, true);
    }
    ShowPainted();
    // Asking the display costs a round trip, which showing the last frame's parts made already.
    const std::optional<Vec2> displayed = std::exchange(state.displayedSize, std::nullopt);
    if (canCopyParts && (displayed ? *displayed : state.backBuffer->DisplayedSize()) != size) {
        state.framesToSettle = kFramesToSettle;
    }
    cutting->Finish();
    const bool isSettling = canCopyParts && state.framesToSettle > 0;
    if (isSettling) {
        --state.framesToSettle;
        state.backBuffer->Resize();
        if (!wasSettling) {
            state.damage.Invalidate();
            cut();
        }
    }
    if (painted.empty() && !state.mustShow) {
        return;
    }
    if (isAged) {
        PaintBackBuffer(size);
        state.earlierDamage.push_front(std::move(damaged));
        if (state.earlierDamage.size() >= kMostAge) {
            state.earlierDamage.pop_back();
        }
        state.mustShow = false;
    } else if (canCopyParts) {
        Flush({size, false});
        if (!isSettling) {
            state.shownParts = state.mustShow ? std::vector{screen} : damaged;
            state.mustShow = false;
        }
    } else {
        filled += ShowKeptFrame(!damaged.empty());
        state.mustPresent = true;
        state.mustShow = false;
    }
    SDL_RenderFlush(state.renderer.get());
    if (state.flushDevice) {
        state.flushDevice();
    }
    state.filledScreens += filled / std::max(size.x * size.y, 1.0f);
}

std::vector<Box> RenderDevice::WithEarlierDamage(const std::vector<Box>& damaged, int age,
                                                 const Box& screen) const {
    const State& state = *_state;
    if (damaged.empty() && !state.mustShow) {
        return {};
    }
    // An age of 1 is the last frame shown; one more than the damage kept is a frame unknown.
    if (state.mustShow || age < 1 ||
        static_cast<std::size_t>(age - 1) > state.earlierDamage.size()) {
        return {screen};
    }
    std::vector<Box> all = damaged;
    for (std::size_t frame = 0; frame + 1 < static_cast<std::size_t>(age); ++frame) {
        const std::vector<Box>& earlier = state.earlierDamage.at(frame);
        all.insert(all.end(), earlier.begin(), earlier.end());
    }
    return FrameDamage::Cover(all, screen);
}

int RenderDevice::BackBufferAge() const {
    const State& state = *_state;
    if (state.ownBuffers.empty()) {
        return state.backBuffer->Age();
    }
    const State::OwnBuffer& next = state.ownBuffers[state.nextBuffer];
    return next.paintedAt == 0 ? 0 : static_cast<int>(state.framesShown + 1 - next.paintedAt);
}

void RenderDevice::PaintBackBuffer(Vec2 size) {
    State& state = *_state;
    if (state.ownBuffers.empty()) {
        Flush({size, false});
        state.mustPresent = true;
        return;
    }
    SDL_Renderer* renderer = state.renderer.get();
    State::OwnBuffer& buffer = state.ownBuffers[state.nextBuffer];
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
    buffer.paintedAt = ++state.framesShown;
    state.shownBuffer = state.nextBuffer;
    state.nextBuffer = (state.nextBuffer + 1) % state.ownBuffers.size();
}

void RenderDevice::ShowThroughBuffers(int count) {
    State& state = *_state;
    state.ownBuffers = std::vector<State::OwnBuffer>(static_cast<std::size_t>(count));
    state.nextBuffer = 0;
    state.shownBuffer.reset();
    state.damage.Invalidate();
    state.mustShow = true;
}

void RenderDevice::ShowPainted() {
    State& state = *_state;
    if (state.shownParts.empty()) {
        return;
    }
    // The window's size may have moved since the painting, and a copy must not reach past what
    // the driver's buffer holds.
    state.displayedSize = state.backBuffer->DisplayedSize();
    if (state.displayedSize == state.keptSize) {
        state.backBuffer->ShowParts(state.shownParts);
    } else {
        state.framesToSettle = kFramesToSettle;
    }
    state.shownParts.clear();
}

void RenderDevice::FinishShowing() {
    State& state = *_state;
    if (std::exchange(state.mustPresent, false)) {
        SDL_RenderPresent(state.renderer.get());
    }
}

double RenderDevice::ShowKeptFrame(bool isDamaged) {
    State& state = *_state;
    SDL_Renderer* renderer = state.renderer.get();
    const Vec2 size = state.keptSize;
    if (!state.kept) {
        state.kept = TextureHandle(
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              static_cast<int>(size.x), static_cast<int>(size.y)),
            SDL_DestroyTexture);
        if (!state.kept) {
            Fail("Cannot keep the frame");
        }
        SDL_SetTextureBlendMode(state.kept.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(state.kept.get(), SDL_ScaleModeNearest);
    }
    if (isDamaged) {
        if (SDL_SetRenderTarget(renderer, state.kept.get()) != 0) {
            Fail("Cannot keep the frame");
        }
        Flush({size, true});
        SDL_SetRenderTarget(renderer, nullptr);
    }
    if (state.drawer) {
        const auto corner = [&](float x, float y) {
            return SDL_Vertex{{x * size.x, y * size.y}, {255, 255, 255, 255}, {x, y}};
        };
        const std::array corners{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
        const std::array indices{0, 1, 2, 0, 2, 3};
        state.drawer->Begin(static_cast<int>(size.x), static_cast<int>(size.y), false);
        state.drawer->Upload(corners, indices);
        state.drawer->Draw(state.kept.get(), false, GlDrawer::Blend::Replace,
                           {0, indices.size(), 0, static_cast<int>(corners.size()) - 1});
        state.drawer->End();
    } else {
        SDL_RenderCopy(renderer, state.kept.get(), nullptr, nullptr);
    }
    return size.x * size.y;
}

void RenderDevice::ShowAgain() {
    _state->mustShow = true;
}

void RenderDevice::CountFilledScreens() {
    _state->countsFilled = true;
}

bool RenderDevice::DrawsDirectly() const {
    return _state->drawer != nullptr;
}

std::optional<GlDrawer::Programs> RenderDevice::Programs() const {
    if (!_state->drawer) {
        return std::nullopt;
    }
    return _state->drawer->Kind();
}

double RenderDevice::FilledScreens() const {
    return _state->filledScreens;
}

}  // namespace snug
