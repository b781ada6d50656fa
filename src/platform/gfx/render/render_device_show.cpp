// How the device's kept frame reaches the screen, follows the window's size, and learns of texels
// written under it.

#include <SDL.h>

#include <array>
#include <chrono>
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

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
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
    State::Showing& showing = state.showing;
    const Vec2 size = OutputSize();
    const Box screen{{0, 0}, size};
    if (!showing.backBuffer) {
        showing.backBuffer.emplace(state.device.window.get());
        if (state.device.isWindow) {
            LogWay(*showing.backBuffer);
        }
    }
    const bool canCopyParts = showing.backBuffer->Way() == ShowingWay::CopyParts;
    // The back buffer keeps a frame of some frames ago, and the driver says which.
    const bool isAged =
        !canCopyParts && (showing.backBuffer->TellsAge() || !showing.ownBuffers.empty());
    if (showing.keptSize != size) {
        showing.kept.reset();
        for (State::Showing::OwnBuffer& buffer : showing.ownBuffers) {
            buffer = {};
        }
        showing.keptSize = size;
        showing.damage.Invalidate();
        showing.mustShow = true;
        showing.framesToSettle = kFramesToSettle;
    }
    // While the window's size moves, the driver's idea of it, SDL's and the display's can each be
    // ahead of the others or behind, and a copy that reaches past the driver's buffer ends the
    // program. Each frame then swaps, which shows the whole of the last frame whatever the size,
    // and paints the next whole.
    const bool wasSettling = canCopyParts && showing.framesToSettle > 0;
    if (wasSettling) {
        showing.shownParts.clear();
        showing.damage.Invalidate();
    }
    const int age = isAged ? BackBufferAge() : 0;
    // What changed since the last frame, and what is painted: on an aged back buffer, also what
    // changed in the frames since it was shown.
    std::vector<Box> damaged;
    std::vector<Box> painted;
    double filled = 0;
    const auto cut = [&] {
        state.batcher->Clear();
        damaged = showing.damage.Next(polygons, screen, background);
        painted = isAged ? WithEarlierDamage(damaged, age, screen) : damaged;
        filled = painted.empty() ? 0 : Cut(size.y, background, polygons, painted);
    };
    // Showing the last frame's parts mostly waits for the display, and finding the damage and
    // cutting the polygons to it need no more than a thread's time: the one goes on meanwhile.
    const auto cutting = std::make_shared<WorkerJob>(cut);
    if (!showing.shownParts.empty()) {
        if (!showing.helper) {
            showing.helper.emplace(1);
        }
        showing.helper->Add(cutting, true);
    }
    const auto waitStarted = std::chrono::steady_clock::now();
    ShowPainted();
    // Asking the display costs a round trip, which showing the last frame's parts made already.
    const std::optional<Vec2> displayed = std::exchange(showing.displayedSize, std::nullopt);
    if (canCopyParts && (displayed ? *displayed : showing.backBuffer->DisplayedSize()) != size) {
        showing.framesToSettle = kFramesToSettle;
    }
    cutting->Finish();
    showing.spent.waiting += MillisecondsSince(waitStarted);
    const auto drawStarted = std::chrono::steady_clock::now();
    const bool isSettling = canCopyParts && showing.framesToSettle > 0;
    if (isSettling) {
        --showing.framesToSettle;
        showing.backBuffer->Resize();
        if (!wasSettling) {
            showing.damage.Invalidate();
            cut();
        }
    }
    // There too the driver may size its back buffer anew only after a swap, and a frame of a new
    // size land on one of the old: until the size has rested, the kept frame is shown each frame.
    if (!canCopyParts && !isAged && showing.framesToSettle > 0) {
        --showing.framesToSettle;
        showing.mustShow = true;
    }
    if (painted.empty() && !showing.mustShow) {
        showing.spent.drawing += MillisecondsSince(drawStarted);
        return;
    }
    if (isAged) {
        PaintBackBuffer(size);
        showing.earlierDamage.push_front(std::move(damaged));
        if (showing.earlierDamage.size() >= kMostAge) {
            showing.earlierDamage.pop_back();
        }
        showing.mustShow = false;
    } else if (canCopyParts) {
        // A software driver keeps each frame's batches until it fills another frame in the same
        // room, and takes new room for a frame handed while it still fills one: room that then
        // stays, a frame's batches large, for the rest of the run. Most frames have waited for
        // the last one's pixels already, in showing its parts; one that showed none, as the first
        // once the window's size has settled, waits here.
        if (state.device.finishDevice) {
            state.device.finishDevice();
        }
        Flush({size, false});
        if (!isSettling) {
            showing.shownParts = showing.mustShow ? std::vector{screen} : damaged;
            showing.mustShow = false;
        }
    } else {
        filled += ShowKeptFrame(!damaged.empty());
        showing.mustPresent = true;
        showing.mustShow = false;
    }
    SDL_RenderFlush(state.device.renderer.get());
    if (state.device.flushDevice) {
        state.device.flushDevice();
    }
    showing.filledScreens += filled / std::max(size.x * size.y, 1.0f);
    showing.spent.drawing += MillisecondsSince(drawStarted);
}

std::vector<Box> RenderDevice::WithEarlierDamage(const std::vector<Box>& damaged, int age,
                                                 const Box& screen) const {
    const State& state = *_state;
    const State::Showing& showing = state.showing;
    if (damaged.empty() && !showing.mustShow) {
        return {};
    }
    // An age of 1 is the last frame shown; one more than the damage kept is a frame unknown. A
    // window that lost what it showed needs a frame, but a back buffer that the driver tells the
    // age of still holds that frame, and is brought up to date as any other.
    if (age < 1 || static_cast<std::size_t>(age - 1) > showing.earlierDamage.size()) {
        return {screen};
    }
    std::vector<Box> all = damaged;
    for (std::size_t frame = 0; frame + 1 < static_cast<std::size_t>(age); ++frame) {
        const std::vector<Box>& earlier = showing.earlierDamage.at(frame);
        all.insert(all.end(), earlier.begin(), earlier.end());
    }
    return FrameDamage::Cover(all, screen);
}

int RenderDevice::BackBufferAge() const {
    const State& state = *_state;
    const State::Showing& showing = state.showing;
    if (showing.ownBuffers.empty()) {
        return showing.backBuffer->Age();
    }
    const State::Showing::OwnBuffer& next = showing.ownBuffers[showing.nextBuffer];
    return next.paintedAt == 0 ? 0 : static_cast<int>(showing.framesShown + 1 - next.paintedAt);
}

void RenderDevice::PaintBackBuffer(Vec2 size) {
    State& state = *_state;
    State::Showing& showing = state.showing;
    if (showing.ownBuffers.empty()) {
        Flush({size, false});
        showing.mustPresent = true;
        return;
    }
    SDL_Renderer* renderer = state.device.renderer.get();
    State::Showing::OwnBuffer& buffer = showing.ownBuffers[showing.nextBuffer];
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
    buffer.paintedAt = ++showing.framesShown;
    showing.shownBuffer = showing.nextBuffer;
    showing.nextBuffer = (showing.nextBuffer + 1) % showing.ownBuffers.size();
}

void RenderDevice::ShowThroughBuffers(int count) {
    State& state = *_state;
    State::Showing& showing = state.showing;
    showing.ownBuffers = std::vector<State::Showing::OwnBuffer>(static_cast<std::size_t>(count));
    showing.nextBuffer = 0;
    showing.shownBuffer.reset();
    showing.damage.Invalidate();
    showing.mustShow = true;
}

void RenderDevice::ShowPainted() {
    State& state = *_state;
    State::Showing& showing = state.showing;
    if (showing.shownParts.empty()) {
        return;
    }
    // The window's size may have moved since the painting, and a copy must not reach past what
    // the driver's buffer holds.
    showing.displayedSize = showing.backBuffer->DisplayedSize();
    if (showing.displayedSize == showing.keptSize) {
        showing.backBuffer->ShowParts(showing.shownParts);
    } else {
        showing.framesToSettle = kFramesToSettle;
    }
    showing.shownParts.clear();
}

void RenderDevice::FinishShowing() {
    State& state = *_state;
    State::Showing& showing = state.showing;
    if (std::exchange(showing.mustPresent, false)) {
        SDL_RenderPresent(state.device.renderer.get());
    }
}

double RenderDevice::ShowKeptFrame(bool isDamaged) {
    State& state = *_state;
    State::Showing& showing = state.showing;
    SDL_Renderer* renderer = state.device.renderer.get();
    GlDrawer* drawer = state.device.drawer.get();
    const Vec2 size = showing.keptSize;
    if (!showing.kept) {
        showing.kept = TextureHandle(
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                              static_cast<int>(size.x), static_cast<int>(size.y)),
            SDL_DestroyTexture);
        if (!showing.kept) {
            Fail("Cannot keep the frame");
        }
        SDL_SetTextureBlendMode(showing.kept.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(showing.kept.get(), SDL_ScaleModeNearest);
        showing.copiesKept = drawer != nullptr && drawer->CanCopy() && !IsDrawingAsked() &&
                             drawer->LayOutAsWindow(showing.kept.get(), static_cast<int>(size.x),
                                                    static_cast<int>(size.y));
    }
    if (isDamaged || showing.copiesKept) {
        if (SDL_SetRenderTarget(renderer, showing.kept.get()) != 0) {
            Fail("Cannot keep the frame");
        }
        if (isDamaged) {
            Flush({size, true});
        }
        if (!showing.copiesKept) {
            SDL_SetRenderTarget(renderer, nullptr);
        }
    }
    if (showing.copiesKept) {
        // Drawn, the frame would cost a software driver what a painting of it whole does.
        drawer->CopyToWindow(static_cast<int>(size.x), static_cast<int>(size.y));
    } else if (drawer != nullptr) {
        const auto corner = [&](float x, float y) {
            return SDL_Vertex{{x * size.x, y * size.y}, {255, 255, 255, 255}, {x, y}};
        };
        const std::array corners{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
        const std::array indices{0, 1, 2, 0, 2, 3};
        drawer->Begin(static_cast<int>(size.x), static_cast<int>(size.y), false);
        drawer->Upload(corners, indices);
        drawer->Draw(showing.kept.get(), false, GlDrawer::Blend::Replace,
                     {0, indices.size(), 0, static_cast<int>(corners.size()) - 1});
        drawer->End();
    } else {
        SDL_RenderCopy(renderer, showing.kept.get(), nullptr, nullptr);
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
    State::Showing& showing = state.showing;
    const int width = static_cast<int>(showing.keptSize.x);
    const int height = static_cast<int>(showing.keptSize.y);
    SDL_Texture* kept = showing.shownBuffer ? showing.ownBuffers[*showing.shownBuffer].texture.get()
                                            : showing.kept.get();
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

RenderDevice::Spent RenderDevice::TimeSpent() const {
    return _state->showing.spent;
}

GlDrawer::Counts RenderDevice::DrawsHanded() const {
    return _state->device.drawer ? _state->device.drawer->Counted() : GlDrawer::Counts{};
}

}  // namespace snug
