#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gfx/art/bitmap.h"

struct SDL_Texture;

namespace snug {

class RenderDevice;

// A bitmap's place on a texture, which is given back when the slot goes.
class TextureSlot {
public:
    struct Page;

    TextureSlot(std::shared_ptr<Page> page, const PixelRect& rect);
    ~TextureSlot();
    TextureSlot(const TextureSlot&) = delete;
    TextureSlot& operator=(const TextureSlot&) = delete;

    SDL_Texture* Texture() const;
    int TextureWidth() const;
    int TextureHeight() const;
    const PixelRect& Rect() const { return _rect; }
    // Whether the bitmap is so large that it is worth a brush of its own: small ones on a texture
    // share one, so that they go out in one batch.
    bool IsLarge() const;

private:
    std::shared_ptr<Page> _page;
    PixelRect _rect;
};

// Puts bitmaps together on shared textures, so that the small ones are painted in one batch and
// little room is left unused. A texture lives for as long as a slot on it does; every slot must go
// before the device.
class TextureAtlas {
public:
    // Lets go of one slot that nobody needs now, and says whether there was one. It is asked when
    // every page is full, before a new page is made.
    using GiveBack = std::function<bool()>;

    explicit TextureAtlas(RenderDevice& device, GiveBack giveBack = {})
        : _device(device), _giveBack(std::move(giveBack)) {}

    // On the page of the last bitmap of its family, if it has room.
    std::unique_ptr<TextureSlot> Add(Bitmap bitmap, const void* family = nullptr);

    // What the textures that hold slots now take, full or not, at four bytes a texel.
    long TextureBytes() const;

private:
    std::unique_ptr<TextureSlot> FindRoom(int width, int height, const void* family);
    std::unique_ptr<TextureSlot> FindRoomOnPages(int width, int height, const void* family);

    RenderDevice& _device;
    GiveBack _giveBack;
    std::vector<std::weak_ptr<TextureSlot::Page>> _pages;
    // The bitmaps too large for a page, each on a texture of its own.
    std::vector<std::weak_ptr<TextureSlot::Page>> _lone;
    std::unordered_map<const void*, std::weak_ptr<TextureSlot::Page>> _pageOfFamily;
};

}  // namespace snug
