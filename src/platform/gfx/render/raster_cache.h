#pragma once

#include <chrono>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gfx/render/raster.h"

namespace snug {

// Keeps the pixels of everything that is painted, and decides when to make more. While a scale is
// changing, a raster of another scale stands in; the right one is made, off the frame, once the
// scale has come to rest. What has not been painted for a while is dropped.
//
// When the textures are full, tiles that have been out of use for a while make room before another
// texture is made, so that what was seen once, as the title, does not hold memory for the length
// of its life.
//
// The cache owns the rasters and the textures; it holds no artwork. Each artwork is known by a weak
// reference, and its rasters go at the sweep after its last holder lets go of it, as the text of a
// panel that closed. The cache is the main thread's: only the rasters' jobs run on its workers.
class RasterCache {
public:
    struct Need {
        const std::shared_ptr<const Artwork>& artwork;
        // Pixels to a px of art.
        float scale;
        bool grey;
        // What can be seen of it, in px of art.
        Box part;
    };

    explicit RasterCache(RenderDevice& device)
        : _atlas(device, [this] { return GiveBackIdle(); }) {}

    // An exact frame waits for every raster at its own scale. Textures are dropped only here.
    void BeginFrame(bool exact);

    // The best that there is to paint now, though some of its tiles may be missing. It is good
    // until the next call.
    const Raster& Find(const Need& need);
    // Sees to it that there will be something fit to paint.
    void Prepare(const Need& need);
    // Until `FinishTogether`, the texts that must be made now, after the first, are only begun, so
    // that the threads make them all at once rather than one after another: a panel that opens has
    // many.
    void BeginTogether() {
        _isTogether = true;
        _textsMade = 0;
    }
    // Waits for the texts begun together. Whether there were any, in which case the frame's pieces
    // are to be found again.
    bool FinishTogether();
    // Once a frame, other than an exact one, comes to a drawing that must be made now, the rest of
    // its pieces are only looked for: all that they lack is begun at once, on every thread, and
    // none takes its room on the textures. This waits for them, as long as the frame may. Whether
    // the frame looked ahead, in which case its pieces are to be found again, and what the threads
    // made takes its room in the order in which they come, as it would have had each been made
    // where it was found: where a piece lies on a texture may move a filtered texel by a step.
    bool FinishLookingAhead();
    // Whether all that was prepared since the last call was there already.
    bool TakeWasPrepared() { return std::exchange(_wasPrepared, true); }
    // Around a whole rehearsal, one that prepares all that can show: the world, with what is
    // hidden or near the screen, and every overlay. Once one is over, what neither it nor a frame
    // since has used is of a scene that has gone, or of a scale that is no longer shown, and makes
    // room when the textures are full, however lately it was used. Behind a cover, as a load's,
    // the frames show the cover and what lies above it until the rehearsals have made the rest:
    // what neither the last frame nor the rehearsal under way has used makes room while it runs.
    void BeginWholeRehearsal(bool isBehindCover = false);
    void EndWholeRehearsal();

    // How many pixels are kept on textures, of all artworks or of one, and of how many scales of
    // artworks.
    long PixelCount() const;
    long PixelCount(const Artwork& artwork) const;
    std::size_t RasterCount() const;
    // What the textures that hold them take.
    long TextureBytes() const { return _atlas.TextureBytes(); }

private:
    using Rasters = std::list<Raster>;

    struct Entry {
        std::weak_ptr<const Artwork> artwork;
        Rasters rasters;
        // Until it is first found other than by looking ahead.
        bool isNew = false;
    };
    // The most threads that make pixels.
    static constexpr unsigned kMostWorkers = 4;

    // Those of this artwork; none for one that has taken the place of an artwork that is gone.
    Rasters& RastersOf(const std::shared_ptr<const Artwork>& artwork);

    // A tile that may make room.
    struct Idle {
        long lastUsed;
        long lastPass;
        const Rasters* rasters;
        Raster* raster;
        std::size_t tile;
    };
    // Those on one texture, and how many pixels they hold.
    struct IdlePage {
        long pixels = 0;
        std::vector<Idle> tiles;
    };

    Raster& Exact(Rasters& rasters, const Need& need);
    Raster* StandIn(Rasters& rasters, const Need& need);
    // The raster, made or not, of a scale near enough to stand in.
    Raster* Fitting(Rasters& rasters, const Need& need);
    void MakeNow(Raster& raster, const Need& need);
    bool GiveBackIdle();
    void FindIdle();

    struct Begun {
        Raster* raster;
        Box part;
        bool isUrgent;
    };
    // While looking ahead.
    const Raster& LookAhead(Rasters& rasters, const Need& need);

    TextureAtlas _atlas;
    WorkerPool _workers{kMostWorkers};
    std::unordered_map<const Artwork*, Entry> _entries;
    // Those of the artwork being found, whose tiles this frame may need though they are not yet
    // marked as used.
    const Rasters* _busy = nullptr;
    // Found when room is first wanted in a frame, the page with the most pixels last.
    std::optional<std::vector<IdlePage>> _idle;
    long _frame = 0;
    // Counts the whole rehearsals begun: what a frame or a rehearsal uses is marked with it, so
    // that what was used since the last one began is marked with no less than that one.
    long _pass = 0;
    // The whole rehearsal under way, and the last one over.
    std::optional<long> _rehearsing;
    bool _isBehindCover = false;
    long _rehearsed = 0;
    bool _exact = false;
    bool _wasPrepared = true;
    bool _isTogether = false;
    int _textsMade = 0;
    std::vector<Begun> _begun;
    bool _isLookingAhead = false;
    bool _hasLookedAhead = false;
    std::vector<Begun> _lookedFor;
    std::chrono::steady_clock::duration _waited{};
};

}  // namespace snug
