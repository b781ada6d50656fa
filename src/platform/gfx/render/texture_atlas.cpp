/*
 * Gives each bitmap a slot on a texture and uploads it there. The slots share ownership of their
 * page while the atlas keeps only weak pointers, so a page and its texture go with the last slot
 * on them, and the atlas drops the expired entries when it next looks for room.
 */
#include "platform/gfx/render/texture_atlas.h"

#include <optional>

#include "platform/gfx/render/rect_packer.h"
#include "platform/gfx/render/render_device.h"

namespace snug {
namespace {

// Small pages leave less room unused, which a page takes from the memory all the same.
constexpr int kPageSide = 1024;
constexpr int kLeastLargePixels = 320 * 320;

}  // namespace

struct TextureSlot::Page {
    TextureHandle texture;
    int width;
    int height;
    std::optional<RectPacker> packer;
};

TextureSlot::TextureSlot(std::shared_ptr<Page> page, const PixelRect& rect)
    : _page(std::move(page)), _rect(rect) {}

// The room goes back while _page still holds the page, as members are destroyed only after this
// body. A page without a packer holds one slot, and has no room to take back.
TextureSlot::~TextureSlot() {
    if (_page->packer) {
        _page->packer->Release(_rect);
    }
}

SDL_Texture* TextureSlot::Texture() const {
    return _page->texture.get();
}

int TextureSlot::TextureWidth() const {
    return _page->width;
}

int TextureSlot::TextureHeight() const {
    return _page->height;
}

bool TextureSlot::IsLarge() const {
    return _rect.width * _rect.height > kLeastLargePixels;
}

std::unique_ptr<TextureSlot> TextureAtlas::Add(Bitmap bitmap, const void* family) {
    auto slot = FindRoom(bitmap.Width(), bitmap.Height(), family);
    // Should this throw, the slot is destroyed on the way out and its room is free again.
    _device.Upload(slot->Texture(), slot->Rect(), std::move(bitmap));
    return slot;
}

std::unique_ptr<TextureSlot> TextureAtlas::FindRoom(int width, int height, const void* family) {
    using Page = TextureSlot::Page;
    // A side of exactly 1024 still goes on a shared page.
    if (std::max(width, height) > kPageSide) {
        auto page = std::make_shared<Page>(
            Page{_device.CreateTexture(width, height), width, height, std::nullopt});
        std::erase_if(_lone, [](const auto& lone) { return lone.expired(); });
        _lone.push_back(page);
        return std::make_unique<TextureSlot>(page, PixelRect{0, 0, width, height});
    }
    if (auto slot = FindRoomOnPages(width, height, family)) {
        return slot;
    }
    // A page takes its memory whether it is full or not, so what has long been out of use makes
    // way before there is another.
    while (_giveBack && _giveBack()) {
        // Tried again after each slot given back, so that no more are let go than this bitmap
        // needs.
        if (auto slot = FindRoomOnPages(width, height, family)) {
            return slot;
        }
    }
    auto page = std::make_shared<Page>(Page{_device.CreateTexture(kPageSide, kPageSide), kPageSide,
                                            kPageSide, RectPacker(kPageSide)});
    _pages.push_back(page);
    if (family != nullptr) {
        _pageOfFamily[family] = page;
    }
    // Both sides are at most kPageSide here, so an empty page must have the room; value() would
    // throw if it had not.
    return std::make_unique<TextureSlot>(page, page->packer->Take(width, height).value());
}

long TextureAtlas::TextureBytes() const {
    long bytes = 0;
    for (const auto* textures : {&_pages, &_lone}) {
        for (const auto& texture : *textures) {
            if (const std::shared_ptr<TextureSlot::Page> page = texture.lock()) {
                // The 4L makes the whole product a long. A shared page counts 4 * 1024 * 1024 =
                // 4194304 bytes, however few slots it has.
                bytes += 4L * page->width * page->height;
            }
        }
    }
    return bytes;
}

std::unique_ptr<TextureSlot> TextureAtlas::FindRoomOnPages(int width, int height,
                                                           const void* family) {
    // Expired pages must go first, since the loop below uses what lock() returns unchecked.
    // Families only point to pages in this list, so theirs need a sweep only when a page went.
    if (std::erase_if(_pages, [](const auto& page) { return page.expired(); }) > 0) {
        std::erase_if(_pageOfFamily, [](const auto& known) { return known.second.expired(); });
    }
    const auto take = [&](const std::shared_ptr<TextureSlot::Page>& page) {
        std::unique_ptr<TextureSlot> slot;
        if (const auto rect = page->packer->Take(width, height)) {
            slot = std::make_unique<TextureSlot>(page, *rect);
            if (family != nullptr) {
                // The family moves to the page that had room, where its next bitmap is tried
                // first.
                _pageOfFamily[family] = page;
            }
        }
        return slot;
    };
    // A null family is never stored, so it finds nothing here and goes straight to the pages in
    // order.
    if (const auto known = _pageOfFamily.find(family); known != _pageOfFamily.end()) {
        if (const auto page = known->second.lock()) {
            if (auto slot = take(page)) {
                return slot;
            }
        }
    }
    for (const auto& known : _pages) {
        if (auto slot = take(known.lock())) {
            return slot;
        }
    }
    return nullptr;
}

}  // namespace snug
