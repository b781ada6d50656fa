#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "platform/gfx/render/batcher.h"

namespace snug {
namespace {

const Box kScreen{{0, 0}, {400, 300}};
// The ground is the only blue in these frames: each piece is known by its red and green.
const Color kGround{0, 0, 1, 1};

std::array<int, 4> textures{};

SDL_Texture* Texture(int which) {
    return reinterpret_cast<SDL_Texture*>(&textures.at(static_cast<std::size_t>(which)));
}

struct Piece {
    int texture;
    Box box;
};

Color ColorOf(std::size_t piece) {
    return {static_cast<float>(piece % 256) / 255, static_cast<float>(piece / 256) / 255, 0, 1};
}

// Lays the pieces, in their order, as upright rectangles of their textures.
const Batcher& Lay(Batcher& batcher, const std::vector<Piece>& pieces) {
    PolygonList polygons;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const Box& box = pieces[index].box;
        const Color color = ColorOf(index);
        polygons.Add({Texture(pieces[index].texture)},
                     std::array{RenderVertex{box.min, {0, 0}, color},
                                RenderVertex{{box.max.x, box.min.y}, {1, 0}, color},
                                RenderVertex{box.max, {1, 1}, color},
                                RenderVertex{{box.min.x, box.max.y}, {0, 1}, color}});
    }
    batcher.Clear();
    batcher.Cut(kScreen.max.y, kGround, polygons, std::span(&kScreen, 1), false);
    return batcher;
}

// The pieces that a batch draws, in their order.
std::vector<std::size_t> PiecesIn(const Batcher::Batch& batch) {
    std::vector<std::size_t> pieces;
    for (std::size_t corner = 0; corner < batch.indices.size(); corner += 6) {
        const SDL_Color color =
            batch.vertices[static_cast<std::size_t>(batch.indices[corner])].color;
        pieces.push_back(std::size_t{color.r} + 256 * std::size_t{color.g});
    }
    return pieces;
}

// The batches of the pieces, the ground's left out.
std::vector<std::vector<std::size_t>> PiecesOf(const Batcher& batcher) {
    std::vector<std::vector<std::size_t>> batches;
    for (const Batcher::Batch& batch : batcher.Batches()) {
        if (batch.brush.texture != nullptr) {
            batches.push_back(PiecesIn(batch));
        }
    }
    return batches;
}

// What a frame's batches must be: each piece drawn once, with its own texture, after every
// earlier one that it overlaps, so that the pixels are those of the pieces drawn one by one in
// their order; and no two batches side by side of one brush, which would be one.
void ExpectSound(const std::vector<Piece>& pieces, const Batcher& batcher) {
    std::vector<std::size_t> drawnAt(pieces.size(), SIZE_MAX);
    std::size_t drawn = 0;
    for (const Batcher::Batch& batch : batcher.Batches()) {
        if (batch.brush.texture == nullptr) {
            continue;
        }
        for (const std::size_t piece : PiecesIn(batch)) {
            ASSERT_LT(piece, pieces.size());
            EXPECT_EQ(drawnAt[piece], SIZE_MAX) << "piece " << piece << " is drawn twice";
            EXPECT_EQ(batch.brush.texture, Texture(pieces[piece].texture))
                << "piece " << piece << " is drawn from another texture";
            drawnAt[piece] = drawn++;
        }
    }
    ASSERT_EQ(drawn, pieces.size());
    for (std::size_t later = 0; later < pieces.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (pieces[earlier].box.Overlaps(pieces[later].box)) {
                EXPECT_LT(drawnAt[earlier], drawnAt[later])
                    << "piece " << later << " is drawn before " << earlier << ", which it overlaps";
            }
        }
    }
    const std::span<const Batcher::Batch> batches = batcher.Batches();
    for (std::size_t index = 1; index < batches.size(); ++index) {
        EXPECT_FALSE(batches[index].brush == batches[index - 1].brush)
            << "batches " << index - 1 << " and " << index << " have one brush";
    }
}

Box At(float x, float y, float side = 10) {
    return {{x, y}, {x + side, y + side}};
}

// Frames whose batches the rule decides, each piece given by its texture and its place.
TEST(BatcherTest, APieceJoinsTheDrawOfItsTextureWhereNothingBetweenOverlapsEitherOfThem) {
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        std::vector<std::vector<std::size_t>> batches;
    };
    const std::vector<Case> cases{
        {"textures taking turns apart from each other",
         {{0, At(0, 0)}, {1, At(20, 0)}, {0, At(40, 0)}, {1, At(60, 0)}},
         {{0, 2}, {1, 3}}},
        {"what comes between covers the later piece, not the earlier",
         {{0, At(0, 0)}, {1, At(40, 0)}, {0, At(45, 5)}},
         {{1}, {0, 2}}},
        {"what comes between covers the earlier piece, not the later",
         {{0, At(0, 0)}, {1, At(5, 5)}, {0, At(40, 0)}},
         {{0, 2}, {1}}},
        {"what comes between covers both",
         {{0, At(0, 0)}, {1, At(5, 0, 40)}, {0, At(40, 0)}},
         {{0}, {1}, {2}}},
        // The draw between is wide, but the later piece lies in the gap between its pieces.
        {"in the gap of a wide draw between",
         {{0, At(0, 0)}, {1, At(0, 20)}, {1, At(100, 20)}, {0, At(50, 20)}},
         {{0, 3}, {1, 2}}},
        {"an overlap at a shared edge counts",
         {{0, At(0, 0)}, {1, At(10, 0)}, {0, At(20, 0)}, {0, At(10, 10)}},
         {{0}, {1}, {2, 3}}},
    };
    Batcher batcher(true);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Lay(batcher, each.pieces);
        ExpectSound(each.pieces, batcher);
        EXPECT_EQ(PiecesOf(batcher), each.batches);
    }
}

// Frames of many pieces from a seed, heaped or spread, of one to four textures, each checked as
// ExpectSound says, and over the walk in few batches against the runs of one texture in the
// pieces' own order.
TEST(BatcherTest, ASeededWalkKeepsEveryOverlapInOrderInFewBatches) {
    std::mt19937 random(39);
    Batcher batcher(true);
    std::size_t batches = 0;
    std::size_t runs = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const float reach = std::uniform_real_distribution<float>(40, 400)(random);
        const int textureCount = std::uniform_int_distribution(1, 4)(random);
        const auto count = std::uniform_int_distribution<std::size_t>(1, 120)(random);
        std::uniform_real_distribution<float> place(0, std::min(reach, 350.0f));
        std::uniform_real_distribution<float> side(1, 40);
        std::vector<Piece> pieces;
        for (std::size_t index = 0; index < count; ++index) {
            const Vec2 min{place(random), std::min(place(random), 250.0f)};
            // Within the screen, so that none is cut.
            pieces.push_back({std::uniform_int_distribution(0, textureCount - 1)(random),
                              {min, min + Vec2(side(random), side(random))}});
        }
        SCOPED_TRACE(frame);
        Lay(batcher, pieces);
        ExpectSound(pieces, batcher);
        if (HasFailure()) {
            return;
        }
        batches += PiecesOf(batcher).size();
        // Runs of one texture in the pieces' own order: the draws of a batcher that joined
        // nothing across another texture.
        for (std::size_t index = 0; index < pieces.size(); ++index) {
            runs += index == 0 || pieces[index].texture != pieces[index - 1].texture ? 1 : 0;
        }
    }
    // Joining only where no draw since reaches over the whole of a batch's pieces, and never
    // moving one, came to 43 batches for each 100 runs on this walk; the rule comes to 27.
    EXPECT_LT(batches * 3, runs) << batches << " batches for " << runs << " runs";
}

// Past its boxes, a batch grows the one that grows least to take a piece in, the first of those
// that grow alike: a table of pieces near each of sixteen boxes in a row, and between two.
TEST(BatcherTest, ABatchFullOfBoxesGrowsTheNearest) {
    const struct {
        Box piece;
        std::size_t grown;
    } cases[] = {
        {At(0, 12), 0},   {At(300, 12), 15}, {At(182, 3), 9}, {Box{{72, 0}, {78, 10}}, 3},
        {At(140, 30), 7}, {At(-30, 0), 0},
    };
    for (const auto& [piece, grown] : cases) {
        Batcher::Batch batch;
        for (int box = 0; box < static_cast<int>(Batcher::kMostBoxes); ++box) {
            batch.Take(At(static_cast<float>(box) * 20, 0));
        }
        batch.Take(piece);
        for (std::size_t box = 0; box < Batcher::kMostBoxes; ++box) {
            const Box laid = At(static_cast<float>(box) * 20, 0);
            EXPECT_EQ(batch.boxes[box], box == grown ? laid.Union(piece) : laid)
                << "box " << box << " for the piece at " << piece.min.x << ", " << piece.min.y;
        }
    }
}

// Clipping by each side of the box in turn, whether the polygon crosses it or not.
std::vector<RenderVertex> ClippedByEverySide(std::span<const RenderVertex> corners,
                                             const Box& box) {
    std::vector<RenderVertex> clipped(corners.begin(), corners.end());
    std::vector<RenderVertex> kept;
    for (int side = 0; side < 4 && !clipped.empty(); ++side) {
        CutBySide(clipped, box, side, kept);
        clipped.swap(kept);
    }
    if (clipped.size() < 3) {
        clipped.clear();
    }
    return clipped;
}

// The clipping that the device's cuts use passes over the sides that a polygon does not cross, and
// comes to the very bits of clipping by every side: seeded polygons, upright and turned, of one
// colour and of several (some channels alike, and zeros of both signs), in boxes that hold them,
// cut them or miss them.
TEST(ClipTest, ACutPolygonIsBitForBitWhatClippingByEverySideGives) {
    std::mt19937 random(39);
    const auto number = [&](float low, float high) {
        return std::uniform_real_distribution(low, high)(random);
    };
    const std::array channels{0.0f, -0.0f, 1.0f, 0.5f, 0.25f};
    const auto channel = [&] {
        return random() % 2 != 0 ? channels[random() % channels.size()] : number(0, 1);
    };
    std::vector<RenderVertex> clipped;
    for (int round = 0; round < 4000; ++round) {
        const Vec2 centre{number(0, 400), number(0, 300)};
        const float radius = number(1, 150);
        const float turn = random() % 3 == 0 ? 0 : number(0, 6.3f);
        const int sides = random() % 4 == 0 ? 3 : 4;
        const Color shared{channel(), channel(), channel(), channel()};
        std::vector<RenderVertex> corners;
        for (int corner = 0; corner < sides; ++corner) {
            const float angle = turn + static_cast<float>(corner) * 6.2831853f / sides;
            const Color color =
                random() % 3 == 0 ? Color{shared.r, channel(), shared.b, channel()} : shared;
            corners.push_back({centre + radius * Vec2(std::cos(angle), std::sin(angle)),
                               {number(0, 1), number(0, 1)},
                               color});
        }
        const Vec2 low{number(-50, 400), number(-50, 300)};
        const Box box{low, low + Vec2(number(1, 300), number(1, 300))};
        ClipPolygon(corners, box, clipped);
        const std::vector<RenderVertex> plain = ClippedByEverySide(corners, box);
        ASSERT_EQ(clipped.size(), plain.size()) << "round " << round;
        // A corner that a side makes lies exactly on that side; the others keep to the box to
        // far less than a pixel, as the rounding of a later side's cut may leave them.
        for (int side = 0; side < 4; ++side) {
            std::vector<RenderVertex> kept;
            CutBySide(corners, box, side, kept);
            const float edge = side < 2 ? box.min[side % 2] : box.max[side % 2];
            for (const RenderVertex& corner : kept) {
                const bool isMade = std::ranges::none_of(corners, [&](const RenderVertex& given) {
                    return given.position == corner.position;
                });
                EXPECT_TRUE(!isMade || corner.position[side % 2] == edge)
                    << "round " << round << ", side " << side;
            }
        }
        const Box near{box.min - Vec2(0.001f), box.max + Vec2(0.001f)};
        for (const RenderVertex& corner : clipped) {
            EXPECT_TRUE(near.Contains(corner.position))
                << "round " << round << ": " << corner.position.x << ", " << corner.position.y;
        }
        // Byte for byte, and so with no pointer to compare where both are empty.
        EXPECT_TRUE(
            std::ranges::equal(std::as_bytes(std::span(clipped)), std::as_bytes(std::span(plain))))
            << "round " << round;
    }
}

}  // namespace
}  // namespace snug
