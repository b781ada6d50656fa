#include "platform/gfx/render/raster_cache.h"

#include <algorithm>

namespace snug {
namespace {

// A scale that has held for this many frames gets its own raster.
constexpr long kSettleFrames = 4;
// A stand-in outside these multiples of the wanted scale is replaced without waiting for that.
constexpr Range kFitScales{0.7f, 2.2f};
// How long a frame may wait for things that have nothing to stand in for them.
constexpr std::chrono::milliseconds kMaxWait{6};
constexpr long kSweepFrames = 30;
// A tile used within this many frames keeps its room even when the textures are full.
constexpr long kLeastIdleFrames = 30;
constexpr float kSameScale = 1e-4f;

bool IsFit(const Raster& raster, float scale) {
    return kFitScales.Contains(raster.Scale() / scale);
}

// Blur shows more than the grain of a raster that is too large.
float Misfit(const Raster& raster, float scale) {
    const float octaves = std::log2(raster.Scale() / scale);
    return octaves < 0 ? -2 * octaves : octaves;
}

// Of those that `can` stand in, the one nearest to the wanted scale.
template <class Can>
Raster* Nearest(std::list<Raster>& rasters, const RasterCache::Need& need, Can can) {
    Raster* best = nullptr;
    for (Raster& raster : rasters) {
        if (raster.IsGrey() == need.grey && can(raster) &&
            (!best || Misfit(raster, need.scale) < Misfit(*best, need.scale))) {
            best = &raster;
        }
    }
    return best;
}

}  // namespace

void RasterCache::BeginFrame(bool exact) {
    _exact = exact;
    _waited = {};
    _hasLookedAhead = false;
    _idle.reset();
    if (++_frame % kSweepFrames != 0) {
        return;
    }
    for (auto entry = _entries.begin(); entry != _entries.end();) {
        Rasters& rasters = entry->second.rasters;
        if (entry->second.artwork.expired()) {
            rasters.clear();
        }
        rasters.remove_if([&](Raster& raster) { return !raster.Sweep(_frame); });
        entry = rasters.empty() ? _entries.erase(entry) : std::next(entry);
    }
}

RasterCache::Rasters& RasterCache::RastersOf(const std::shared_ptr<const Artwork>& artwork) {
    Entry& entry = _entries[artwork.get()];
    // A live artwork at the address of one that is gone is another one.
    if (entry.artwork.expired()) {
        entry.rasters.clear();
        entry.artwork = artwork;
        entry.isNew = true;
    }
    // What is idle is found again from here on, as when the entry came, but not while looking
    // ahead, which leaves the textures as they were.
    if (entry.isNew && !_isLookingAhead) {
        entry.isNew = false;
        _idle.reset();
    }
    _busy = &entry.rasters;
    return entry.rasters;
}

const Raster& RasterCache::Find(const Need& need) {
    Rasters& rasters = RastersOf(need.artwork);
    if (_isLookingAhead) {
        return LookAhead(rasters, need);
    }
    Raster& wanted = Exact(rasters, need);
    if (wanted.lastWanted < _frame - 1) {
        wanted.wantedSince = _frame;
    }
    wanted.lastWanted = _frame;
    wanted.MarkUsed(need.part, _frame, _pass);
    if (wanted.Collect(need.part, _atlas)) {
        return wanted;
    }
    Raster* standIn = _exact ? nullptr : StandIn(rasters, need);
    if (!standIn) {
        MakeNow(wanted, need);
        return wanted;
    }
    if (!IsFit(*standIn, need.scale) || _frame - wanted.wantedSince >= kSettleFrames) {
        wanted.Request(need.part, _workers, true);
    }
    standIn->MarkUsed(need.part, _frame, _pass);
    return *standIn;
}

void RasterCache::Prepare(const Need& need) {
    Rasters& rasters = RastersOf(need.artwork);
    Raster* raster = StandIn(rasters, need);
    if (!raster || !IsFit(*raster, need.scale)) {
        // One on its way serves as well as one that is made: a view with many copies of an
        // artwork at nearly one scale then makes one raster for them all, not one each.
        raster = Fitting(rasters, need);
        raster = raster ? raster : &Exact(rasters, need);
        raster->Request(need.part, _workers, false);
        // A text may change in every frame, and is never late anyway.
        _wasPrepared = _wasPrepared && need.artwork->IsUrgent();
        // Whatever stands in until it comes, over less than the rehearsal sees, stays in use.
        for (Raster& other : rasters) {
            if (other.IsGrey() == need.grey) {
                other.MarkUsed(need.part, _frame, _pass);
            }
        }
    }
    raster->MarkUsed(need.part, _frame, _pass);
}

void RasterCache::BeginWholeRehearsal(bool isBehindCover) {
    _rehearsing = ++_pass;
    _isBehindCover = isBehindCover;
    _idle.reset();
}

void RasterCache::EndWholeRehearsal() {
    if (_rehearsing) {
        _rehearsed = *std::exchange(_rehearsing, std::nullopt);
        _idle.reset();
    }
}

// All that is idle on one texture goes at once, from the texture where that is the most: room
// freed in one place takes in a large piece, where as much freed here and there might take none.
bool RasterCache::GiveBackIdle() {
    if (!_idle) {
        FindIdle();
    }
    while (!_idle->empty()) {
        const IdlePage page = std::move(_idle->back());
        _idle->pop_back();
        bool hasDropped = false;
        for (const Idle& idle : page.tiles) {
            const RasterTile& tile = idle.raster->Tiles()[idle.tile];
            if (idle.rasters != _busy && tile.slot && tile.lastUsed == idle.lastUsed &&
                tile.lastPass == idle.lastPass) {
                idle.raster->Drop(idle.tile);
                hasDropped = true;
            }
        }
        if (hasDropped) {
            return true;
        }
    }
    return false;
}

void RasterCache::FindIdle() {
    std::unordered_map<const SDL_Texture*, IdlePage> pages;
    for (auto& [artwork, entry] : _entries) {
        for (Raster& raster : entry.rasters) {
            const std::span<const RasterTile> tiles = raster.Tiles();
            for (std::size_t index = 0; index < tiles.size(); ++index) {
                const RasterTile& tile = tiles[index];
                // Behind a cover, what the last frame did not show is of the scene that went.
                const bool isLeftBehind = _rehearsing && _isBehindCover && tile.lastUsed < _frame;
                if (tile.slot && (tile.lastUsed < _frame - kLeastIdleFrames ||
                                  tile.lastPass < _rehearsed || isLeftBehind)) {
                    IdlePage& page = pages[tile.slot->Texture()];
                    page.pixels += tile.slot->Rect().width * tile.slot->Rect().height;
                    page.tiles.push_back(
                        {tile.lastUsed, tile.lastPass, &entry.rasters, &raster, index});
                }
            }
        }
    }
    _idle.emplace();
    for (auto& [texture, page] : pages) {
        _idle->push_back(std::move(page));
    }
    std::ranges::sort(*_idle, std::ranges::less{}, &IdlePage::pixels);
}

namespace {

long PixelsOf(const std::list<Raster>& rasters) {
    long count = 0;
    for (const Raster& raster : rasters) {
        for (const RasterTile& tile : raster.Tiles()) {
            count += tile.slot ? tile.slot->Rect().width * tile.slot->Rect().height : 0;
        }
    }
    return count;
}

}  // namespace

long RasterCache::PixelCount() const {
    long count = 0;
    for (const auto& [artwork, entry] : _entries) {
        count += PixelsOf(entry.rasters);
    }
    return count;
}

long RasterCache::PixelCount(const Artwork& artwork) const {
    const auto entry = _entries.find(&artwork);
    return entry == _entries.end() || entry->second.artwork.expired()
               ? 0
               : PixelsOf(entry->second.rasters);
}

std::size_t RasterCache::RasterCount() const {
    std::size_t count = 0;
    for (const auto& [artwork, entry] : _entries) {
        count += entry.rasters.size();
    }
    return count;
}

Raster& RasterCache::Exact(Rasters& rasters, const Need& need) {
    for (Raster& raster : rasters) {
        if (raster.IsGrey() == need.grey &&
            std::abs(raster.Scale() - need.scale) <= need.scale * kSameScale) {
            return raster;
        }
    }
    return rasters.emplace_back(need.artwork, need.scale, need.grey);
}

Raster* RasterCache::StandIn(Rasters& rasters, const Need& need) {
    return Nearest(rasters, need,
                   [&](Raster& raster) { return raster.Collect(need.part, _atlas); });
}

Raster* RasterCache::Fitting(Rasters& rasters, const Need& need) {
    return Nearest(rasters, need, [&](const Raster& raster) { return IsFit(raster, need.scale); });
}

bool RasterCache::FinishTogether() {
    _isTogether = false;
    const auto start = std::chrono::steady_clock::now();
    for (const Begun& begun : _begun) {
        begun.raster->Finish(begun.part);
    }
    _waited += std::chrono::steady_clock::now() - start;
    return !std::exchange(_begun, {}).empty();
}

bool RasterCache::FinishLookingAhead() {
    if (!std::exchange(_isLookingAhead, false)) {
        return false;
    }
    _hasLookedAhead = true;
    for (const Begun& lookedFor : _lookedFor) {
        if (lookedFor.isUrgent || _waited < kMaxWait) {
            const auto start = std::chrono::steady_clock::now();
            lookedFor.raster->Finish(lookedFor.part);
            _waited += std::chrono::steady_clock::now() - start;
        }
    }
    _lookedFor.clear();
    // The texts begun so far are begun again as they are found.
    _begun.clear();
    BeginTogether();
    return true;
}

const Raster& RasterCache::LookAhead(Rasters& rasters, const Need& need) {
    Raster& wanted = Exact(rasters, need);
    const auto fits = [&](const Raster& raster) {
        return raster.IsGrey() == need.grey && raster.IsComplete(need.part);
    };
    // As Find would make it only where nothing stands in for it.
    if (wanted.IsComplete(need.part) || std::ranges::any_of(rasters, fits)) {
        return wanted;
    }
    wanted.Request(need.part, _workers, true);
    _lookedFor.push_back({&wanted, need.part, need.artwork->IsUrgent()});
    return wanted;
}

void RasterCache::MakeNow(Raster& raster, const Need& need) {
    raster.Request(need.part, _workers, true);
    // One text alone, as a counter that changes, is not worth finding the frame's pieces again.
    if (_isTogether && need.artwork->IsUrgent() && _textsMade++ > 0) {
        _begun.push_back({&raster, need.part, true});
    } else if (_isTogether && !_exact && !need.artwork->IsUrgent() && !_hasLookedAhead) {
        // Made with all that the frame lacks, on every thread. A picture, which waits for all
        // anyway, finds its pieces no more often than it did.
        _isLookingAhead = true;
        _lookedFor.push_back({&raster, need.part, false});
    } else if (_exact || need.artwork->IsUrgent() || _waited < kMaxWait) {
        const auto start = std::chrono::steady_clock::now();
        raster.Finish(need.part);
        raster.Collect(need.part, _atlas);
        _waited += std::chrono::steady_clock::now() - start;
    }
}

}  // namespace snug
