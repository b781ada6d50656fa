#include <SDL2/SDL.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

#include "gfx_test.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/gfx/overlay.h"
#include "platform/gfx/particles.h"
#include "platform/gfx/render/draw_list.h"
#include "platform/gfx/render/frame_damage.h"
#include "platform/gfx/render/gl_drawer.h"
#include "platform/gfx/render/raster_cache.h"
#include "platform/gfx/render/rect_packer.h"
#include "platform/gfx/render/renderer.h"
#include "platform/gfx/render/texture_atlas.h"
#include "platform/gfx/sprite.h"
#include "platform/gfx/visual.h"
#include "platform/gfx/window.h"
#include "platform/widgets/rect.h"
#include "support/child_process.h"
#include "support/own_display.h"
#include "support/test_log.h"

namespace snug {
namespace {

constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kGreen = 0x00FF00;
constexpr unsigned kBlue = 0x0000FF;

class RenderTest : public GfxTest {
protected:
    RenderTest() {
        AddSvg("square",
               R"(<style>.main{fill:#F00}</style><rect class="main" width="40" height="40"/>)");
        // The piece on top is the parent of the one below it, and covers its left half.
        AddSvg("rig",
               R"(<g id="under" data-parent="over"><rect class="under" width="40" height="40"/></g>
                         <g id="over"><rect class="over" width="20" height="40"/></g>)");
    }

    static Renderer& CurrentRenderer() { return *Runtime::Service<ScreenState>().renderer; }

    // A hidden panel of a canvas, which shows the red square over the whole screen.
    Object& HiddenPanel() {
        const Ref<Object> canvas = Build(R"({"components": {"Canvas": {}}, "children": {
            "Panel": {"active": false, "components": {"Rect": {"anchor": "Stretch"}}, "children": {
                "Art": {"components": {"Rect": {"anchor": "Stretch"},
                                       "Image": {"drawing": "Test/square"}}}}}}})");
        return *canvas->Find("Panel");
    }

    using Changes = std::vector<std::pair<const char*, std::function<void()>>>;

    // A scene with a half-transparent piece and a rig, and the changes that a kept frame must
    // take in: each leaves some pixel other than it was.
    Changes ChangingScene() {
        AddSvg("glass", R"(<rect fill="#0F0" fill-opacity=".5" width="40" height="40"/>)");
        const Ref<Object> low = Show("Test/square", R"("size": [2, 2])");
        const Ref<Object> glass = Show("Test/glass");
        const Ref<Object> rig =
            Build(R"({"rig": "Test/rig?under=0000FF&over=00FF00", "position": [-1, 1], "z": -1})");
        const Ref<Camera> view = camera;
        return {
            {"a move", [=] { low->SetPosition(Vec2(0.35f, -0.2f)); }},
            {"a colour", [=] { glass->Get<Sprite>()->color = Color::Hex(0xFF8080, 0.7f); }},
            {"an order", [=] { low->SetZ(-2); }},
            {"a turn", [=] { rig->SetLocalRotation(20); }},
            {"a piece hidden", [=] { rig->Find("over")->SetActive(false); }},
            {"a scale", [=] { glass->SetLocalScale(1.5f); }},
            {"an object gone", [=] { glass->Remove(); }},
            {"the background", [=] { view->background = Color::Hex(0x102030); }},
        };
    }
};

struct PaintedOverlay : Overlay {
    void Draw(Painter& painter) override { paint(painter); }
    std::function<void(Painter&)> paint;
};

TEST_F(RenderTest, SortsByDepthThenByWholeRigsThenByOrder) {
    const Ref<Object> room = Build(R"({"children": {
        "First": {"rig": "Test/rig?under=00FF00&over=FF0000"},
        "Second": {"rig": "Test/rig?under=0000FF&over=00FF00", "position": [-1, 0]}}})");
    EXPECT_EQ(ColorAt(-30, 0), kGreen) << "file order holds over the tree's";
    EXPECT_EQ(ColorAt(-10, 0), kBlue)
        << "the later rig's lowest piece covers the earlier's highest";

    room->Find("First/over")->SetZ(-1);
    room->Find("First/under")->SetZ(0);
    EXPECT_EQ(ColorAt(-10, 0), kRed);

    Build(R"({"z": -2, "children": {
        "High": {"components": {"Sprite": {"drawing": "Test/square?main=0000FF", "order": 1}}},
        "Low": {"components": {"Sprite": {"drawing": "Test/square"}}}}})");
    EXPECT_EQ(ColorAt(0, 0), kBlue);

    // Among many of one depth, group and order, the tree's order alone decides.
    const auto colorOf = [](int piece) {
        return 0x0000FFu + static_cast<unsigned>(piece) * 0x040400u;
    };
    std::string pieces;
    for (int piece = 0; piece < 40; ++piece) {
        pieces += fmt::format(R"({}"Piece{:02}": {{"components": {{"Sprite": {{"drawing": )"
                              R"("Test/square?main={:06X}"}}}}}})",
                              piece == 0 ? "" : ",", piece, colorOf(piece));
    }
    const Ref<Object> pile = Build(fmt::format(R"({{"z": -3, "children": {{{}}}}})", pieces));
    EXPECT_EQ(ColorAt(0, 0), colorOf(39));
    pile->Find("Piece05")->SetSiblingIndex(99);
    EXPECT_EQ(ColorAt(0, 0), colorOf(5));
}

// The packed ranks against the four keys compared one after another, from a seed, with the
// depths and orders where packing could go wrong: both zeros, the infinities, the smallest and
// largest numbers, and many ties.
TEST(DrawRankTest, RanksComeInTheOrderOfDepthThenGroupThenOrderThenPlace) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const std::array depths{0.0f,   -0.0f,   1.0f,  -1.0f,  2.5f,      -2.5f,
                            1e-40f, -1e-40f, 3e38f, -3e38f, kInfinity, -kInfinity};
    const std::array orders{
        0, 1, -1, 7, -7, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    std::mt19937 random(39);
    for (int round = 0; round < 200; ++round) {
        struct Keys {
            float depth;
            int group;
            int order;
            int index;
        };
        std::vector<Keys> entries;
        const int count = std::uniform_int_distribution(1, 300)(random);
        for (int index = 0; index < count; ++index) {
            entries.push_back({depths[random() % depths.size()], static_cast<int>(random() % 6),
                               orders[random() % orders.size()], index});
        }
        std::ranges::shuffle(entries, random);
        std::vector<DrawRank> ranks;
        for (const Keys& keys : entries) {
            ranks.push_back(DrawRank::Of(keys.depth, keys.group, keys.order, keys.index));
        }
        std::ranges::sort(entries, {}, [](const Keys& keys) {
            return std::tuple(keys.depth, keys.group, keys.order, keys.index);
        });
        std::ranges::sort(ranks);
        for (std::size_t place = 0; place < entries.size(); ++place) {
            ASSERT_EQ(ranks[place].Index(), entries[place].index)
                << "round " << round << ", place " << place;
        }
    }
}

TEST_F(RenderTest, AnOverlayComesLastAndPaintsItsOwnTree) {
    Object& canvas = Object::Create("Canvas");
    canvas.Add<PaintedOverlay>().paint = [](Painter& painter) {
        painter.PushClip({{50, 50}, {100, 100}});
        painter.Fill({}, {{0, 0}, {100, 100}}, Color::Hex(kBlue));
    };
    Show("Test/square?main=00FF00", R"("size": [5, 5])")->SetParent(&canvas);
    Show("Test/square");
    Screen::Capture();
    const Picture picture = Screen::Capture();
    EXPECT_EQ(ColorAt(picture, 0, 0), kBlue);
    EXPECT_EQ(ColorAt(picture, 0, -1), kRed);
    EXPECT_EQ(ColorAt(picture, -40, -40), kWhite);
}

// Each way of drawing that the switch asks for is taken, and blends alike: OpenGL's drawing is the
// device's own through either set of programs, and falls back on software where it has neither.
TEST_F(RenderTest, BlendsAlikeOnEveryWayOfDrawing) {
    AddSvg("glass", R"(<rect fill="#F00" fill-opacity=".5" width="40" height="40"/>)");
    Show("Test/glass", R"("color": "#FFFFFF80")");
    using Programs = GlDrawer::Programs;
    const struct {
        const char* switched;
        std::optional<Programs> programs;
    } ways[] = {
        {nullptr, Programs::Assembly},
        {"assembly", Programs::Assembly},
        {"glsl", Programs::Shading},
        {"none", std::nullopt},
    };
    for (const auto& way : ways) {
        const ProgramsSwitch switched(way.switched);
        if (!way.programs) {
            ExpectError("neither kind of drawing program");
        }
        Runtime::Service<ScreenState>().renderer =
            std::make_unique<Renderer>(RenderDevice::OpenHeadless());
        EXPECT_EQ(CurrentRenderer().Device().Programs(), way.programs) << way.switched;
        const Pixel pixel = Screen::Capture().At(50, 50);
        EXPECT_NEAR(pixel.r, 255, 2) << way.switched;
        EXPECT_NEAR(pixel.g, 191, 2) << way.switched;
    }
    Runtime::Service<ScreenState>().renderer =
        std::make_unique<Renderer>(RenderDevice::OpenSoftware());
    EXPECT_FALSE(CurrentRenderer().Device().DrawsDirectly());
    EXPECT_NEAR(Screen::Capture().At(50, 50).g, 191, 2);
}

// Pieces with one brush go out in one draw only where that cannot change what covers what.
TEST_F(RenderTest, APieceIsNeverDrawnBeforeAnOverlappingEarlierOneOfAnotherBrush) {
    constexpr int kWidth = 40;
    constexpr int kHeight = 8;
    const auto stripe = [](float from, float to, unsigned color) {
        const auto corner = [&](float x, float y) {
            return RenderVertex{{x, y}, {}, Color::Hex(color)};
        };
        return std::array{corner(from, 0), corner(to, 0), corner(to, kHeight),
                          corner(from, kHeight)};
    };
    const Brush over{.blend = Brush::Blend::Over};
    const Brush replace{.blend = Brush::Blend::Replace};
    PolygonList polygons;
    polygons.Add(over, stripe(0, 10, kRed));
    polygons.Add(replace, stripe(5, 15, kGreen));
    polygons.Add(over, stripe(10, 20, kBlue));
    polygons.Add(replace, stripe(30, 35, kGreen));
    polygons.Add(over, stripe(32, 40, kRed));
    for (const char* programs : {"assembly", "glsl", "none"}) {
        const ProgramsSwitch switched(programs);
        AllowErrors("neither kind of drawing program");
        const Picture picture =
            RenderDevice::OpenHeadless()->Capture(kWidth, kHeight, Color::Hex(kWhite), polygons);
        const auto colorAt = [&](int x) { return ColorAt(picture, x - kWidth / 2, 0); };
        EXPECT_EQ(colorAt(2), kRed);
        EXPECT_EQ(colorAt(7), kGreen);
        EXPECT_EQ(colorAt(12), kBlue);
        EXPECT_EQ(colorAt(25), kWhite);
        EXPECT_EQ(colorAt(31), kGreen);
        EXPECT_EQ(colorAt(36), kRed) << programs;
    }
}

// Whether each painting found it standing still, as a sprite's keeping to whole pixels follows.
struct StillProbe : Visual {
    void Draw(Painter&, const Affine&) override {
        stood = OwnPaint().snap;
        ++paintings;
    }
    bool stood = false;
    int paintings = 0;
};

// A seeded walk of moves, turns, scales, mirrors, new parents, hidings, new depths and changes to
// the same value or back again, on a tree of visuals: after each step, a visual that is painted
// keeps to whole pixels exactly when its place in the world is what it was at its last painting.
TEST_F(RenderTest, AVisualStandsStillExactlyWhileItsPlaceInTheWorldStays) {
    std::mt19937 random(39);
    const auto pick = [&](int count) {
        return std::uniform_int_distribution(0, count - 1)(random);
    };
    std::vector<Object*> objects;
    std::vector<StillProbe*> probes;
    for (int index = 0; index < 8; ++index) {
        Object* parent = index == 0 ? nullptr : objects[static_cast<std::size_t>(pick(index))];
        objects.push_back(&Object::Create("Piece" + std::to_string(index), parent));
        probes.push_back(&objects.back()->Add<StillProbe>());
    }
    std::vector<std::optional<Affine>> lastPlaces(objects.size());
    const auto same = [](const Affine& a, const Affine& b) {
        return a.origin == b.origin && a.y == b.y && glm::abs(a.x) == glm::abs(b.x);
    };
    for (int step = 0; step < 400; ++step) {
        Object& object = *objects[static_cast<std::size_t>(pick(static_cast<int>(objects.size())))];
        const float amount = static_cast<float>(pick(3));
        switch (pick(10)) {
            case 0:
                object.SetLocalPosition(Vec2(amount, 1));
                break;
            case 1:
                object.SetLocalRotation(amount * 30);
                break;
            case 2:
                object.SetLocalScale(Vec2(1 + amount, 1));
                break;
            case 3:
                object.SetMirrored(amount > 0);
                break;
            case 4:
                object.SetAnchorOffset(Vec2(0, amount));
                break;
            case 5: {
                const Vec3 was = object.LocalPosition();
                object.SetLocalPosition(was + Vec3(1, 0, 0));
                object.SetLocalPosition(was);
                break;
            }
            case 6: {
                Object* parent =
                    objects[static_cast<std::size_t>(pick(static_cast<int>(objects.size())))];
                bool isBelow = false;
                for (const Object* above = parent; above; above = above->Parent()) {
                    isBelow = isBelow || above == &object;
                }
                if (!isBelow) {
                    object.SetParent(parent, amount > 0 ? Keep::World : Keep::Local);
                }
                break;
            }
            case 7:
                object.SetActive(!object.IsActiveSelf());
                break;
            case 8:
                // Its depth alone, which leaves its place as it was.
                object.SetLocalPosition(Vec3(Vec2(object.LocalPosition()), amount));
                break;
            default:
                break;
        }
        std::vector<int> paintings;
        for (const StillProbe* probe : probes) {
            paintings.push_back(probe->paintings);
        }
        Screen::Capture();
        for (std::size_t index = 0; index < objects.size(); ++index) {
            if (probes[index]->paintings == paintings[index]) {
                continue;
            }
            const Affine place = objects[index]->WorldTransform();
            ASSERT_EQ(probes[index]->stood, same(lastPlaces[index].value_or(place), place))
                << "step " << step << ", piece " << index;
            lastPlaces[index] = place;
        }
    }
}

// A minute of frames that use nothing: all that nothing holds has gone after it.
void IdleMinute(RasterCache& cache) {
    for (int frame = 0; frame < 60 * 60; ++frame) {
        cache.BeginFrame(false);
    }
}

// A texture whose texels are `left` in its left half and `right` in its right half.
TextureHandle HalvedTexture(RenderDevice& device, std::uint32_t left, std::uint32_t right) {
    constexpr int kSide = 2;
    TextureHandle texture = device.CreateTexture(kSide, kSide);
    Bitmap bitmap(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            bitmap.At(x, y) = x < kSide / 2 ? left : right;
        }
    }
    device.Upload(texture.get(), bitmap.Area(), std::move(bitmap));
    return texture;
}

// The texture stretched over a box of the screen.
void AddStretched(PolygonList& polygons, const Brush& brush, const Box& box) {
    const auto corner = [&](float u, float v) {
        return RenderVertex{{box.min.x + u * box.Size().x, box.min.y + v * box.Size().y},
                            {u, v},
                            Color::Hex(0xFFFFFF)};
    };
    polygons.Add(brush, std::array{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
}

// Each draw through OpenGL takes its own filter, whatever the draw before took: hard texels where
// the brush is not smooth, and a blend between them where it is.
TEST_F(RenderTest, EachDrawFiltersAsItsBrushSays) {
    constexpr int kWidth = 40;
    for (const char* programs : {"assembly", "glsl"}) {
        const ProgramsSwitch switched(programs);
        const std::unique_ptr<RenderDevice> device = RenderDevice::OpenHeadless();
        const TextureHandle texture = HalvedTexture(*device, 0xFFFF0000, 0xFF0000FF);
        PolygonList polygons;
        for (const bool smooth : {false, true, false}) {
            const auto row = static_cast<float>(polygons.Polygons().size());
            AddStretched(polygons, {.texture = texture.get(), .smooth = smooth},
                         {{0, row}, {kWidth, row + 1}});
        }
        const Picture picture = device->Capture(kWidth, 3, Color::Hex(kWhite), polygons);
        // Rows from the top; the middle one is the smooth one. Beside the middle of the stripe a
        // smooth filter mixes the two texels, and the hard one takes the nearer.
        for (const int row : {0, 1, 2}) {
            const Pixel beside = picture.At(kWidth / 2 - 2, row);
            if (row == 1) {
                EXPECT_GT(beside.b, 20) << programs;
                EXPECT_GT(beside.r, 20) << programs;
            } else {
                EXPECT_EQ(beside.b, 0) << programs << ", row " << row;
                EXPECT_EQ(beside.r, 255) << programs << ", row " << row;
            }
        }
    }
}

// A polygon that stays put shows what its texels have become, although no polygon changed; and a
// new texture in the place of one that is gone is taken for new.
TEST_F(RenderTest, AKeptFrameShowsTexelsWrittenUnderAPolygonThatStays) {
    constexpr int kSide = 8;
    const Box whole{{0, 0}, {kSide, kSide}};
    for (const int buffers : {0, 2}) {
        std::unique_ptr<RenderDevice> device = RenderDevice::OpenHeadless();
        device->SetHiddenSize(kSide, kSide);
        if (buffers > 0) {
            device->ShowThroughBuffers(buffers);
        }
        const auto shown = [&](const TextureHandle& texture) {
            PolygonList polygons;
            AddStretched(polygons, {.texture = texture.get(), .smooth = false}, whole);
            for (int frame = 0; frame < 4; ++frame) {
                device->Show(Color::Hex(kWhite), polygons);
                device->FinishShowing();
            }
            return device->KeptFrame().At(1, 1);
        };
        TextureHandle texture = HalvedTexture(*device, 0xFFFF0000, 0xFFFF0000);
        EXPECT_EQ(shown(texture), (Pixel{255, 0, 0, 255})) << buffers;
        Bitmap green(2, 2);
        for (const int at : {0, 1, 2, 3}) {
            green.At(at % 2, at / 2) = 0xFF00FF00;
        }
        device->Upload(texture.get(), green.Area(), std::move(green));
        EXPECT_EQ(shown(texture), (Pixel{0, 255, 0, 255})) << buffers << " buffers, written";

        const SDL_Texture* place = texture.get();
        texture.reset();
        texture = HalvedTexture(*device, 0xFF0000FF, 0xFF0000FF);
        if (texture.get() == place) {
            EXPECT_EQ(shown(texture), (Pixel{0, 0, 255, 255})) << buffers << " buffers, remade";
        }
    }
}

TEST_F(RenderTest, MaterialsGreyAndBrighten) {
    const Ref<Object> object = Show("Test/square?main=C04020");
    SetMaterialBelow(*object, SpriteMaterial::Grey);
    const Pixel grey = Screen::Capture().At(50, 50);
    EXPECT_EQ(grey.r, grey.b);
    SetMaterialBelow(*object, SpriteMaterial::Highlight);
    EXPECT_GT(Screen::Capture().At(50, 50).g, 0x48);
    SetMaterialBelow(*object, SpriteMaterial::Normal);
    EXPECT_EQ(ColorAt(0, 0), 0xC04020u);
}

TEST_F(RenderTest, SlicesKeepTheirBordersAndPatternsScroll) {
    AddSvg("frame", R"(<rect fill="#F00" width="40" height="40"/>
                       <rect fill="#00F" x="4" y="4" width="32" height="32"/>)",
           R"(viewBox="0 0 40 40" data-slice="8 8 8 8")");
    const Ref<Object> frame = Show("Test/frame", R"("size": [4, 3])");
    Picture picture = Screen::Capture();
    EXPECT_EQ(ColorAt(picture, -37, 0), kRed);
    EXPECT_EQ(ColorAt(picture, -36, 25), kBlue);
    EXPECT_EQ(ColorAt(picture, 0, 26), kRed);
    EXPECT_EQ(ColorAt(picture, 0, 30), kWhite);
    frame->Remove();

    Show("Test/rig?under=0000FF&over=FF0000",
         R"("size": [4, 0], "tiled": true, "textureOffset": [1.25, 0])");
    picture = Screen::Capture();
    for (const auto& [x, color] : {std::pair{-41, kWhite},
                                   {-31, kRed},
                                   {-30, kBlue},
                                   {9, kRed},
                                   {10, kBlue},
                                   {39, kRed},
                                   {40, kWhite}}) {
        EXPECT_EQ(ColorAt(picture, x, 0), color) << x;
    }
}

TEST_F(RenderTest, AWideBackdropHasNoSeamsAndCostsOnlyWhatIsSeen) {
    AddSvg("wall", R"(<rect fill="#00F" width="10400" height="1100"/>)",
           R"(viewBox="0 0 10400 1100")");
    Show("Test/wall")->SetLocalRotation(0.5f);
    Screen::SetSize(1280, 720);
    camera->orthographicSize = 19;
    camera->SetPosition(Vec2(200.013f, 0));
    const Picture picture = Screen::Capture();
    EXPECT_EQ(std::ranges::count(picture.Pixels(), Pixel{0, 0, 255, 255}), 1280 * 720);
    EXPECT_LT(CurrentRenderer().Cache().PixelCount(), 3 * 1280 * 720);
}

TEST_F(RenderTest, AWallSparesWhatIsBehindItButNotWhatItsWindowShows) {
    AddSvg("sky", R"(<rect fill="#00F" width="500" height="500"/>)", R"(viewBox="0 0 500 500")");
    AddSvg("wall",
           R"(<path fill="#F00" fill-rule="evenodd" d="M0 0h500v500h-500ZM99 201h70v50h-70Z"/>)",
           R"(viewBox="0 0 500 500")");
    Screen::SetSize(500, 500);
    camera->orthographicSize = 12.5f;
    const Ref<Object> sky = Show("Test/sky");
    const Ref<Object> wall = Show("Test/wall");
    const Picture picture = Screen::Capture();
    EXPECT_EQ(std::ranges::count(picture.Pixels(), Pixel{0, 0, 255, 255}), 70 * 50);
    EXPECT_EQ(std::ranges::count(picture.Pixels(), Pixel{255, 0, 0, 255}), 500 * 500 - 70 * 50);

    float filled = 0;
    const PolygonList& list = CurrentRenderer().Polygons();
    for (const PolygonList::Polygon& polygon : list.Polygons()) {
        const Vec2 size = list.CornersOf(polygon)[2].position - list.CornersOf(polygon)[0].position;
        filled += size.x * size.y;
    }
    EXPECT_LT(filled, 1.1f * 500 * 500);
    // Nor is the background laid under the two first.
    const Box screen{{0, 0}, {500, 500}};
    EXPECT_TRUE(Uncovered(screen, list.Covers()).empty());

    wall->Get<Sprite>()->color.a = 0.5f;
    EXPECT_NEAR(Screen::Capture().At(400, 400).b, 128, 2);

    // Without the sky, the window shows the background, which is laid there alone.
    wall->Get<Sprite>()->color.a = 1;
    sky->SetActive(false);
    camera->background = Color{0, 1, 0, 1};
    const Picture bare = Screen::Capture();
    EXPECT_EQ(std::ranges::count(bare.Pixels(), Pixel{0, 255, 0, 255}), 70 * 50);
    float uncovered = 0;
    for (const Box& part : Uncovered(screen, list.Covers())) {
        uncovered += part.Size().x * part.Size().y;
    }
    EXPECT_GE(uncovered, 70 * 50);
    EXPECT_LT(uncovered, 0.05f * 500 * 500);
}

TEST_F(RenderTest, AnAnimatedScaleMakesFewPixelsAndUnusedOnesGo) {
    const Ref<Object> object = Show("Test/square", R"("size": [2, 2])");
    Screen::Capture();
    RasterCache& cache = CurrentRenderer().Cache();
    const long atRest = cache.PixelCount();
    for (int frame = 0; frame < 100; ++frame) {
        object->SetLocalScale(1 + 0.002f * static_cast<float>(frame));
        CurrentRenderer().Present();
    }
    EXPECT_EQ(cache.PixelCount(), atRest);

    object->Remove();
    IdleMinute(cache);
    EXPECT_EQ(cache.PixelCount(), 0);
}

TEST_F(RenderTest, PixelsOfATextThatIsGoneGoAtTheNextSweep) {
    const Ref<Object> name = Build(R"({"components": {"WorldText": {"text": "Rex"}}})");
    Screen::Capture();
    RasterCache& cache = CurrentRenderer().Cache();
    ASSERT_GT(cache.PixelCount(), 0);
    ASSERT_GT(cache.TextureBytes(), 4 * cache.PixelCount());
    name->Remove();
    Frames();
    for (int frame = 0; frame < 30; ++frame) {
        cache.BeginFrame(false);
    }
    EXPECT_EQ(cache.PixelCount(), 0);
    EXPECT_EQ(cache.TextureBytes(), 0) << "a texture goes with the last pixels on it";
}

// A square of one colour, 40 px of art to a side.
struct Swatch : Artwork {
    Box Extent() const override { return {{0, 0}, {40, 40}}; }
    void Render(const Box& /*part*/, Bitmap& bitmap) const override {
        ++renders;
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                bitmap.At(x, y) = 0xFFFF0000;
            }
        }
    }

    mutable std::atomic<int> renders = 0;
};

// A swatch of that many pixels of art.
template <int Width, int Height = Width>
struct SwatchOf : Swatch {
    Box Extent() const override { return {{0, 0}, {Width, Height}}; }
};

// `count` drawings of one kind, each its own, held as `Held`: as drawings, where a need of one is
// kept, since a need holds the very pointer that it was given.
template <class Kind, class Held = Kind>
std::vector<std::shared_ptr<const Held>> Made(int count) {
    std::vector<std::shared_ptr<const Held>> made;
    for (int each = 0; each < count; ++each) {
        made.push_back(std::make_shared<Kind>());
    }
    return made;
}

// What a frame or a rehearsal asks of the cache for the whole of a drawing; it holds `artwork` by
// reference.
RasterCache::Need Whole(const std::shared_ptr<const Artwork>& artwork, float scale = 2) {
    return {artwork, scale, false, artwork->Extent()};
}

// Each is made in the same bytes as the one before, as the allocator may do once that one is gone.
struct ReusedSwatch : Swatch {
    static void* operator new(size_t size) {
        static std::array<std::max_align_t, 8> bytes;
        EXPECT_LE(size, sizeof bytes);
        return bytes.data();
    }
    static void operator delete(void* /*bytes*/) {}
};

TEST_F(RenderTest, TheCacheHoldsNoArtworkAndDropsThePixelsOfOneThatIsGone) {
    Screen::Capture();
    RasterCache& cache = CurrentRenderer().Cache();
    std::shared_ptr<const Artwork> artwork = std::make_shared<Swatch>();
    const std::weak_ptr<const Artwork> watched = artwork;
    cache.BeginFrame(true);
    cache.Find(Whole(artwork));
    ASSERT_GT(cache.PixelCount(), 0);

    artwork.reset();
    EXPECT_TRUE(watched.expired());
    for (int frame = 0; frame < 30; ++frame) {
        cache.BeginFrame(false);
    }
    EXPECT_EQ(cache.PixelCount(), 0);
}

TEST_F(RenderTest, AnArtworkInThePlaceOfOneThatIsGoneGetsPixelsOfItsOwn) {
    Screen::Capture();
    RasterCache& cache = CurrentRenderer().Cache();
    cache.BeginFrame(true);
    std::shared_ptr<const ReusedSwatch> first(new ReusedSwatch);
    cache.Find(Whole(first));
    const void* place = first.get();
    first.reset();

    const std::shared_ptr<const ReusedSwatch> second(new ReusedSwatch);
    ASSERT_EQ(second.get(), place);
    cache.Find(Whole(second));
    EXPECT_GT(second->renders, 0);
}

// 500 px to a side at a scale of 2, so that four fill a texture.
using Board = SwatchOf<250>;

// Boards held as drawings, asked for whole by their numbers.
struct Boards {
    explicit Boards(int count) : held(Made<Board, Artwork>(count)) {}
    RasterCache::Need operator()(int board) const { return Whole(held.at(board)); }
    long PixelsOf(const RasterCache& cache, int board) const {
        return cache.PixelCount(*held.at(board));
    }

    std::vector<std::shared_ptr<const Artwork>> held;
};

// A frame that uses those boards, and the bytes of the textures that it leaves.
long FrameOf(RasterCache& cache, const Boards& need, std::initializer_list<int> boards) {
    cache.BeginFrame(true);
    for (const int board : boards) {
        cache.Find(need(board));
    }
    return cache.TextureBytes();
}

// A whole rehearsal that prepares those boards.
void RehearseWhole(RasterCache& cache, const Boards& need, std::initializer_list<int> boards) {
    cache.BeginWholeRehearsal();
    for (const int board : boards) {
        cache.Prepare(need(board));
    }
    cache.EndWholeRehearsal();
}

// Asks again until the workers have made that many of its pixels.
void PrepareUntil(RasterCache& cache, const RasterCache::Need& need, long pixels) {
    do {
        cache.Prepare(need);
        std::this_thread::yield();
    } while (cache.PixelCount(*need.artwork) < pixels);
}

TEST_F(RenderTest, WhenTheTexturesAreFullWhatHasLongBeenOutOfUseMakesRoom) {
    Screen::Capture();
    RasterCache& cache = CurrentRenderer().Cache();
    const auto boards = Made<Board>(6);
    const auto frame = [&](std::initializer_list<int> shown) {
        cache.BeginFrame(true);
        for (const int board : shown) {
            cache.Find(Whole(boards.at(board)));
        }
    };
    frame({0, 1, 2, 3});
    const long board = cache.PixelCount() / 4;
    for (int later = 0; later < 40; ++later) {
        frame({1, 2, 3});
    }
    // The board longest out of use gives its room to the new one.
    frame({1, 2, 3, 4});
    EXPECT_EQ(cache.PixelCount(), 4 * board);
    // What was seen just now keeps its room, and the next one takes a texture of its own.
    frame({1, 2, 3, 4, 5});
    EXPECT_EQ(cache.PixelCount(), 5 * board);
    frame({0});
    EXPECT_EQ(boards[0]->renders, 2);
    EXPECT_EQ(boards[1]->renders, 1);
}

// Only the tiles that a part touches are in use: those of a backdrop that the view has left make
// room as any other, however much of the rest of it shows.
TEST_F(RenderTest, TheTilesOfABackdropThatTheViewLeftMakeRoom) {
    Screen::Capture();
    RasterCache& cache = CurrentRenderer().Cache();
    // Three tiles in a row, each the size of a board, four of which fill a texture.
    const std::shared_ptr<const Artwork> backdrop = std::make_shared<SwatchOf<765, 250>>();
    const auto boards = Made<Board>(3);
    const auto frame = [&](float left, int shownBoards) {
        cache.BeginFrame(true);
        cache.Find({backdrop, 2, false, {{left, 0}, {left + 100, 250}}});
        for (int board = 0; board < shownBoards; ++board) {
            cache.Find(Whole(boards[board]));
        }
    };
    frame(0, 0);
    const long tile = cache.PixelCount();
    for (int later = 0; later < 40; ++later) {
        frame(600, 0);
    }
    frame(600, 2);
    const long texture = cache.TextureBytes();
    EXPECT_EQ(cache.PixelCount(), 2 * tile + 2 * cache.PixelCount(*boards[0]));
    frame(600, 3);
    EXPECT_EQ(cache.TextureBytes(), texture) << "the tile that the view left keeps its room";
    EXPECT_EQ(cache.PixelCount(*backdrop), tile);
}

// What is found out of use when room is first wanted in a frame may be used again in that frame,
// before room is wanted again: it is in use then, and keeps its room.
TEST_F(RenderTest, WhatIsUsedAgainAfterItWasFoundOutOfUseKeepsItsRoom) {
    Screen::Capture();
    RasterCache& cache = CurrentRenderer().Cache();
    const auto boards = Made<Board>(9);
    const auto find = [&](int board, float scale = 2) {
        cache.Find(Whole(boards.at(board), scale));
    };
    const auto frame = [&](std::initializer_list<int> shown) {
        cache.BeginFrame(true);
        for (const int board : shown) {
            find(board);
        }
    };
    // Two textures of four boards each, of which one board and two are long out of use.
    frame({0, 1, 2, 3});
    const long board = cache.PixelCount() / 4;
    frame({4, 5, 6, 7});
    for (int later = 0; later < 40; ++later) {
        frame({1, 2, 3, 6, 7});
    }
    // The texture with the most out of use makes room for the new board.
    frame({1, 2, 3, 6, 7, 8});
    EXPECT_EQ(cache.PixelCount(), 7 * board);
    find(0);
    // Too large for the room left, and the board that is out of use no longer is.
    find(1, 2.5f);
    frame({0});
    EXPECT_EQ(boards[0]->renders, 1);
}

// Made now, as a text is, and so can be left made but not yet on a texture.
struct UrgentBoard : Board {
    bool IsUrgent() const override { return true; }
};
struct UrgentSwatch : Swatch {
    bool IsUrgent() const override { return true; }
};

// While an artwork is found, a raster of it that can stand in may be long out of use, and another
// of its rasters may be the one that wants room: the stand-in keeps its pixels.
TEST_F(RenderTest, AStandInKeepsItsRoomFromAnotherRasterOfItsArtwork) {
    Screen::Capture();
    RasterCache& cache = CurrentRenderer().Cache();
    const auto artwork = std::make_shared<UrgentBoard>();
    const auto text = std::make_shared<UrgentSwatch>();
    const auto boards = Made<Board>(3);
    const auto frame = [&](bool exact) {
        cache.BeginFrame(exact);
        for (const auto& board : boards) {
            cache.Find(Whole(board));
        }
    };
    // A texture full of the artwork and three boards, of which the artwork is long out of use.
    cache.BeginFrame(true);
    cache.Find(Whole(artwork));
    for (int later = 0; later < 40; ++later) {
        frame(true);
    }
    // Another scale of it is made along with a text, and waits to go on a texture.
    frame(true);
    cache.BeginTogether();
    cache.Find(Whole(text, 0.1f));
    cache.Find(Whole(artwork, 3.9f));
    cache.FinishTogether();

    frame(false);
    const Raster& shown = cache.Find(Whole(artwork, 2.05f));
    EXPECT_EQ(shown.Scale(), 2);
    EXPECT_TRUE(std::ranges::all_of(
        shown.Tiles(), [](const RasterTile& tile) { return static_cast<bool>(tile.slot); }));
}

// A whole rehearsal prepares all that can show. What neither it nor a frame since has used is of a
// scene that went, however lately it showed, and makes room at once; what a frame uses after the
// rehearsal is in use again.
TEST_F(RenderTest, WhatAWholeRehearsalLeftOutMakesRoomAtOnce) {
    Screen::Capture();
    RasterCache& cache = CurrentRenderer().Cache();
    const auto room = [&](bool usedSince) {
        const Boards need(5);
        // A texture full of the last scene's boards, of which the next scene keeps all but one.
        const long page = FrameOf(cache, need, {0, 1, 2, 3});
        RehearseWhole(cache, need, {1, 2, 3});
        cache.BeginFrame(true);
        if (usedSince) {
            cache.Find(need(0));
        }
        cache.Find(need(4));
        const std::pair pages{cache.TextureBytes() / page, need.PixelsOf(cache, 0) > 0};
        IdleMinute(cache);
        return pages;
    };
    EXPECT_EQ(room(false), std::pair(1L, false)) << "the board left out gave its room";
    EXPECT_EQ(room(true), std::pair(2L, true)) << "the board used since kept it";
}

// What a rehearsal finds out of use when it first wants room may be used by that rehearsal before
// it wants room again, in the same frame: it is in use then, and keeps its room.
TEST_F(RenderTest, WhatARehearsalUsesAfterFindingItOutOfUseKeepsItsRoom) {
    Screen::Capture();
    RasterCache& cache = CurrentRenderer().Cache();
    const Boards need(9);
    // Two textures of four boards each. The next scene keeps all but one board of the first and
    // two of the second.
    const long page = FrameOf(cache, need, {0, 1, 2, 3, 4, 5, 6, 7}) / 2;
    RehearseWhole(cache, need, {1, 2, 3, 6, 7});
    // The texture with the most left out makes room for a new board, and the board left out of
    // the other is used again before the new one wants room at a larger scale.
    cache.BeginWholeRehearsal();
    PrepareUntil(cache, Whole(need.held[8], 2), 1);
    cache.Prepare(need(0));
    PrepareUntil(cache, Whole(need.held[8], 4), 1000 * 1000);
    cache.EndWholeRehearsal();
    EXPECT_GT(need.PixelsOf(cache, 0), 0);
    EXPECT_EQ(cache.TextureBytes(), 3 * page);
}

// 1000 px to a side at a scale of 2: its four tiles fill a texture.
using Sheet = SwatchOf<500>;

// The loading bar's preparing is a whole rehearsal again and again, with no frame between while it
// waits for the workers: each takes the room of what the one before it left out.
// Behind a cover, as while a scene loads, the frames show only what the last one showed: what
// neither that frame nor the load's rehearsal under way has used is of the scene that went, and
// makes room at once, however lately a frame showed it. Without a cover it keeps its room, as the
// drawings of a panel that has just closed do for the next.
TEST_F(RenderTest, BehindACoverWhatTheLastFrameLeftOutMakesRoomForTheLoad) {
    Screen::Capture();
    RasterCache& cache = CurrentRenderer().Cache();
    const auto room = [&](bool isBehindCover) {
        const Boards need(9);
        // The last scene fills a texture, and the frame's own rehearsal asks for the next one;
        // then the cover, board 0, shows, and what comes above it fills another texture, for
        // which nothing could make room.
        const long page = FrameOf(cache, need, {0, 1, 2, 3});
        cache.Prepare(need(4));
        FrameOf(cache, need, {0, 5, 6, 7, 8});
        cache.BeginWholeRehearsal(isBehindCover);
        PrepareUntil(cache, need(4), 1);
        cache.EndWholeRehearsal();
        const std::tuple room{cache.TextureBytes() / page, need.PixelsOf(cache, 0) > 0,
                              need.PixelsOf(cache, 1) > 0};
        IdleMinute(cache);
        return room;
    };
    EXPECT_EQ(room(true), std::tuple(2L, true, false)) << "the scene that went gave its room";
    EXPECT_EQ(room(false), std::tuple(3L, true, true)) << "without a cover it kept its room";
}

TEST_F(RenderTest, EachRehearsalOfALoadTakesTheRoomOfWhatTheOneBeforeLeftOut) {
    Screen::Capture();
    RasterCache& cache = CurrentRenderer().Cache();
    const auto sheets = Made<Sheet>(3);
    const auto prepare = [&](int sheet) {
        PrepareUntil(cache, Whole(sheets.at(sheet)), 4 * 500 * 500);
    };
    cache.BeginFrame(true);
    cache.Find(Whole(sheets[0]));
    const long page = cache.TextureBytes();
    // The first asks for the last sheet, wants room for the second while all is in use, and
    // leaves the first sheet out.
    cache.BeginWholeRehearsal();
    cache.Prepare(Whole(sheets[2]));
    prepare(1);
    cache.EndWholeRehearsal();
    ASSERT_EQ(cache.TextureBytes(), 2 * page);
    cache.BeginWholeRehearsal();
    prepare(1);
    prepare(2);
    cache.EndWholeRehearsal();
    EXPECT_EQ(cache.TextureBytes(), 2 * page);
    EXPECT_EQ(cache.PixelCount(*sheets[0]), 0);
}

// A whole rehearsal is a preparing, as the loading bar's, which sees all that can show: what left
// the scene makes room after one, however lately it showed. After the frames' own rehearsals it
// keeps its room for half a second, as the next panel may share the drawings of one that closed.
TEST_F(RenderTest, DrawingsThatLeftTheSceneMakeRoomAfterAWholeRehearsal) {
    // A quarter of a texture each.
    AddSvg("board", R"(<rect class="main" width="500" height="500"/>)", R"(viewBox="0 0 500 500")");
    const struct {
        const char* rehearsal;
        std::function<void()> rehearse;
        long textures;
    } cases[] = {
        {"the loading bar's preparing",
         [] {
             while (!CurrentRenderer().Prepare()) {
                 std::this_thread::yield();
             }
         },
         1},
        {"the frames' own rehearsals",
         [] {
             for (int frame = 0; frame < 13; ++frame) {
                 CurrentRenderer().Present();
             }
         },
         2},
    };
    for (const auto& [rehearsal, rehearse, textures] : cases) {
        SCOPED_TRACE(rehearsal);
        std::vector<Ref<Object>> boards;
        for (const char* colour : {"FF0000", "00FF00", "0000FF", "FFFF00"}) {
            boards.push_back(Show(fmt::format("Test/board?main={}", colour)));
        }
        Screen::Capture();
        const long page = CurrentRenderer().Cache().TextureBytes();
        ASSERT_GT(page, 0);
        boards.front()->Remove();
        Frames();
        rehearse();
        boards.push_back(Show("Test/board?main=00FFFF"));
        Screen::Capture();
        EXPECT_EQ(CurrentRenderer().Cache().TextureBytes(), textures * page);
        for (const Ref<Object>& board : boards) {
            if (board) {
                board->Remove();
            }
        }
        Frames();
        IdleMinute(CurrentRenderer().Cache());
        ASSERT_EQ(CurrentRenderer().Cache().TextureBytes(), 0);
    }
}

// 2000 px wide at a scale of 2, in four tiles.
using Strip = SwatchOf<1000, 250>;

// A frame shows a strip at a scale that is on its way through the one tile of another scale that
// it sees. A rehearsal sees more of the strip than that raster holds, and asks for the new scale:
// the stand-in stays in use until that comes, however full the textures are.
TEST_F(RenderTest, AStandInStaysInUseThroughARehearsalThatSeesMoreThanItHolds) {
    const std::unique_ptr<RenderDevice> device = RenderDevice::OpenSoftware();
    RasterCache cache(*device);
    const std::shared_ptr<const Artwork> strip = std::make_shared<Strip>();
    const auto boards = Made<Board>(4);
    const Box seen{{0, 0}, {200, 250}};
    const auto findBoards = [&] {
        for (int board = 0; board < 3; ++board) {
            cache.Find(Whole(boards[board]));
        }
    };
    // A texture full of the strip's first tile and three boards.
    cache.BeginFrame(true);
    cache.Find({strip, 2, false, seen});
    findBoards();
    const long page = cache.TextureBytes();
    cache.BeginFrame(false);
    ASSERT_EQ(cache.Find({strip, 2.1f, false, seen}).Scale(), 2) << "it stands in";
    findBoards();
    cache.BeginWholeRehearsal();
    for (int board = 0; board < 3; ++board) {
        cache.Prepare(Whole(boards[board]));
    }
    cache.Prepare(Whole(strip, 2.1f));
    cache.EndWholeRehearsal();

    cache.BeginFrame(true);
    cache.Find(Whole(boards[3]));
    EXPECT_GT(cache.PixelCount(*strip), 0) << "the stand-in gave its room";
    EXPECT_EQ(cache.TextureBytes(), 2 * page);
}

// Counts its renderings at a scale of 2 and of 1 apart, as a worker may still be making the one
// while the other is looked at.
struct ScaledBoard : Board {
    void Render(const Box& part, Bitmap& bitmap) const override {
        ++(bitmap.Width() > 400 ? large : small);
        Board::Render(part, bitmap);
    }
    int RendersAt(float scale) const { return scale > 1.5f ? large : small; }

    mutable std::atomic<int> large = 0;
    mutable std::atomic<int> small = 0;
};

// A seeded walk of boards that show, hide, go and change their scale, with frames and whole
// rehearsals between, some of them behind a cover, against the real cache. After each step: every
// board that a frame shows has all its pixels once the frame is found, a board that a rehearsal
// prepared and the next frame shows at that scale is not made again, and the textures grow only
// once nothing on them is left that the rules let go: what no frame has used for half a second,
// what neither the last whole rehearsal nor a frame since has used, and behind a cover, where the
// rehearsals of a load follow one another until all is there, what neither the last frame nor
// the rehearsal under way has used.
TEST_F(RenderTest, ASeededWalkKeepsWhatShowsAndGrowsTheTexturesOnlyForWhatMayNotGo) {
    constexpr int kBoards = 16;
    constexpr long kIdleFrames = 30;
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const std::unique_ptr<RenderDevice> device = RenderDevice::OpenSoftware();
        RasterCache cache(*device);
        std::mt19937 random(seed);
        const auto chance = [&](int in) { return static_cast<int>(random() % in); };
        enum class Shown { Gone, Hidden, Shown };
        struct Model {
            std::shared_ptr<const ScaledBoard> board = std::make_shared<ScaledBoard>();
            std::shared_ptr<const Artwork> artwork = board;
            Shown shown = Shown::Gone;
            float scale = 2;
            long lastFrame = -1000;
            long lastPass = -1000;
        };
        std::vector<Model> models(kBoards);
        long frame = 0;
        long pass = 0;
        long rehearsed = 0;
        const auto mayGo = [&](const Model& model) {
            return model.lastFrame < frame - kIdleFrames || model.lastPass < rehearsed;
        };
        // The boards of the last frame, each of which had its pixels at the scale shown.
        std::vector<int> lastFrameShown;
        std::vector<float> scaleShown(kBoards);
        std::vector<std::pair<int, int>> preparedRenders;
        for (int step = 0; step < 300; ++step) {
            SCOPED_TRACE(step);
            const long texturesBefore = cache.TextureBytes();
            std::vector<bool> used(kBoards, false);
            std::vector<bool> mayGoBefore(kBoards);
            const auto use = [&](int board) {
                used[board] = true;
                models[board].lastFrame = frame;
                models[board].lastPass = pass;
            };
            const auto need = [&](int board) {
                const Model& model = models[board];
                return RasterCache::Need{model.artwork, model.scale, false, model.board->Extent()};
            };
            switch (chance(10)) {
                case 0: {
                    Model& model = models[chance(kBoards)];
                    model.shown = static_cast<Shown>(chance(3));
                    break;
                }
                case 1:
                    // A scene of its own in the place of the last.
                    for (Model& model : models) {
                        if (chance(2) == 0) {
                            model.shown = static_cast<Shown>(chance(3));
                        }
                    }
                    break;
                case 2: {
                    const int board = chance(kBoards);
                    models[board].scale = chance(2) == 0 ? 2.0f : 1.0f;
                    // What was prepared at another scale is not what the next frame shows.
                    std::erase_if(preparedRenders, [&](const std::pair<int, int>& made) {
                        return made.first == board;
                    });
                    break;
                }
                case 3:
                case 4: {
                    // Behind a cover, as a load's, what the last frame did not use may go as well,
                    // and the rehearsals follow one another until all that they prepare is there.
                    const bool isBehindCover = chance(2) == 0;
                    for (int board = 0; board < kBoards; ++board) {
                        mayGoBefore[board] = mayGo(models[board]) ||
                                             (isBehindCover && models[board].lastFrame < frame);
                    }
                    if (isBehindCover) {
                        // The frames' own rehearsals under the cover have asked for it already.
                        for (int board = 0; board < kBoards; ++board) {
                            if (models[board].shown != Shown::Gone) {
                                cache.Prepare(need(board));
                                use(board);
                            }
                        }
                        for (int wait = 0; wait < 1000; ++wait) {
                            std::this_thread::yield();
                        }
                    }
                    cache.TakeWasPrepared();
                    bool isPrepared = false;
                    for (int round = 0; round < 1000 && !isPrepared; ++round) {
                        ++pass;
                        cache.BeginWholeRehearsal(isBehindCover);
                        preparedRenders.clear();
                        for (int board = 0; board < kBoards; ++board) {
                            if (models[board].shown != Shown::Gone) {
                                cache.Prepare(need(board));
                                use(board);
                                if (std::ranges::count(lastFrameShown, board) > 0 &&
                                    models[board].scale == scaleShown[board]) {
                                    preparedRenders.emplace_back(
                                        board, models[board].board->RendersAt(models[board].scale));
                                }
                            }
                        }
                        cache.EndWholeRehearsal();
                        rehearsed = pass;
                        isPrepared = !isBehindCover || cache.TakeWasPrepared();
                        std::this_thread::yield();
                    }
                    break;
                }
                case 5:
                    // Long enough for a tile out of use to go, or now and then for a whole
                    // texture that nothing uses to go at a sweep.
                    for (int passing = chance(4) == 0 ? -8 * kIdleFrames : 0;
                         passing <= kIdleFrames; ++passing) {
                        cache.BeginFrame(true);
                        ++frame;
                    }
                    preparedRenders.clear();
                    lastFrameShown.clear();
                    break;
                default: {
                    cache.BeginFrame(true);
                    ++frame;
                    for (int board = 0; board < kBoards; ++board) {
                        mayGoBefore[board] = mayGo(models[board]);
                    }
                    std::vector<int> order;
                    for (int board = 0; board < kBoards; ++board) {
                        if (models[board].shown == Shown::Shown) {
                            order.push_back(board);
                        }
                    }
                    std::shuffle(order.begin(), order.end(), random);
                    std::vector<std::pair<int, const Raster*>> found;
                    for (const int board : order) {
                        found.emplace_back(board, &cache.Find(need(board)));
                        use(board);
                    }
                    for (const auto& [board, raster] : found) {
                        EXPECT_TRUE(std::ranges::all_of(
                            raster->Tiles(),
                            [](const RasterTile& tile) { return tile.isReady && tile.slot; }))
                            << "board " << board << " is shown without all its pixels";
                    }
                    for (const auto& [board, renders] : preparedRenders) {
                        if (used[board]) {
                            EXPECT_EQ(models[board].board->RendersAt(models[board].scale), renders)
                                << "board " << board
                                << " was prepared, and made again as it showed";
                        }
                    }
                    preparedRenders.clear();
                    lastFrameShown = order;
                    for (const int board : order) {
                        scaleShown[board] = models[board].scale;
                    }
                    break;
                }
            }
            if (cache.TextureBytes() > texturesBefore) {
                for (int board = 0; board < kBoards; ++board) {
                    EXPECT_FALSE(!used[board] && mayGoBefore[board] &&
                                 cache.PixelCount(*models[board].board) > 0)
                        << "a texture was made while board " << board << " could make room";
                }
            }
        }
    }
}

// Three tiles by two at scale 2, of which the first column has no ink at all: the board is clear
// left of `kClearTo`.
struct BandedBoard : Artwork {
    static constexpr float kClearTo = 300;

    Box Extent() const override { return {{0, 0}, {700, 300}}; }
    void Render(const Box& part, Bitmap& bitmap) const override {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const float art = part.min.x + (static_cast<float>(x) + 0.5f) * part.Size().x /
                                               static_cast<float>(bitmap.Width());
            for (int y = 0; y < bitmap.Height(); ++y) {
                bitmap.At(x, y) = art < kClearTo ? 0 : 0xFF00FF00;
            }
        }
    }
};

// A seeded walk of banded boards that frames and rehearsals ask for in part (a part may reach off
// the board or miss it), at two scales, as they show, hide, move their parts and are made anew,
// with whole rehearsals and long waits between. After every frame, of each board that it shows:
// every tile that the frame's part touches is ready; a tile that holds pixels or is being made
// touches a part that a frame or a rehearsal has asked for since the board was made; and a tile
// without ink holds no room on the textures.
TEST_F(RenderTest, ASeededWalkHoldsNoTileThatNothingCanShow) {
    constexpr int kBoards = 6;
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const std::unique_ptr<RenderDevice> device = RenderDevice::OpenSoftware();
        RasterCache cache(*device);
        std::mt19937 random(seed);
        const auto chance = [&](int in) { return static_cast<int>(random() % in); };
        struct Model {
            std::shared_ptr<const Artwork> board = std::make_shared<BandedBoard>();
            bool isShown = false;
            float scale = 2;
            Box part;
            std::vector<Box> asked;
        };
        const auto moveOn = [&](Model& model) {
            const Vec2 size = model.board->Extent().Size();
            const auto corner = [&] {
                return Vec2(chance(static_cast<int>(size.x) + 200),
                            chance(static_cast<int>(size.y) + 200)) -
                       100.0f;
            };
            const Vec2 one = corner();
            const Vec2 other = corner();
            model.part = {glm::min(one, other), glm::max(one, other) + 1.0f};
        };
        std::vector<Model> models(kBoards);
        for (Model& model : models) {
            moveOn(model);
        }
        const auto need = [](Model& model) {
            model.asked.push_back(model.part);
            return RasterCache::Need{model.board, model.scale, false, model.part};
        };
        for (int step = 0; step < 300; ++step) {
            SCOPED_TRACE(step);
            Model& some = models[chance(kBoards)];
            switch (chance(8)) {
                case 0:
                    some.isShown = !some.isShown;
                    break;
                case 1:
                    moveOn(some);
                    break;
                case 2:
                    some.scale = chance(2) == 0 ? 2.0f : 1.0f;
                    break;
                case 3:
                    // The one before goes, and its pixels with it.
                    some = Model{};
                    moveOn(some);
                    break;
                case 4: {
                    const bool isWhole = chance(2) == 0;
                    if (isWhole) {
                        cache.BeginWholeRehearsal();
                    }
                    for (Model& model : models) {
                        cache.Prepare(need(model));
                    }
                    if (isWhole) {
                        cache.EndWholeRehearsal();
                    }
                    break;
                }
                case 5:
                    for (int passing = 0; passing <= 30; ++passing) {
                        cache.BeginFrame(true);
                    }
                    break;
                default:
                    cache.BeginFrame(true);
                    for (int board = 0; board < kBoards; ++board) {
                        Model& model = models[board];
                        if (!model.isShown) {
                            continue;
                        }
                        for (const RasterTile& tile : cache.Find(need(model)).Tiles()) {
                            const bool isHeld = tile.slot || tile.job || tile.pixels;
                            const bool wasAsked = std::ranges::any_of(
                                model.asked,
                                [&](const Box& part) { return tile.area.Overlaps(part); });
                            EXPECT_TRUE(!isHeld || wasAsked)
                                << "board " << board << " holds a tile that nothing asked for";
                            EXPECT_FALSE(tile.slot && tile.area.max.x < BandedBoard::kClearTo - 10)
                                << "a tile of board " << board << " without ink holds room";
                            EXPECT_TRUE(tile.isReady || !tile.area.Overlaps(model.part))
                                << "board " << board << " is shown without all its pixels";
                        }
                    }
                    break;
            }
        }
    }
}

TEST_F(RenderTest, APieceGoesOnTheTextureOfItsFamilyWhereThereIsRoom) {
    const std::unique_ptr<RenderDevice> device = RenderDevice::OpenSoftware();
    TextureAtlas atlas(*device);
    const int family = 0;
    std::vector<std::unique_ptr<TextureSlot>> others;
    for (int made = 0; made < 4; ++made) {
        others.push_back(atlas.Add(Bitmap(500, 500)));
    }
    const auto first = atlas.Add(Bitmap(500, 500), &family);
    ASSERT_NE(first->Texture(), others[0]->Texture());
    others.pop_back();
    EXPECT_EQ(atlas.Add(Bitmap(40, 40), &family)->Texture(), first->Texture());
    EXPECT_EQ(atlas.Add(Bitmap(40, 40))->Texture(), others[0]->Texture());
}

// A swatch of its own size, so that where each lands on a texture depends on those before it.
struct SizedSwatch : Swatch {
    explicit SizedSwatch(Vec2 size) : size(size) {}
    Box Extent() const override { return {{0, 0}, size}; }
    Vec2 size;
};

// A frame that comes to drawings with nothing to stand in for them makes them all before it is
// shown, once each, and each takes the room on the textures that it takes in a picture, which
// makes each where it finds it, however soon the workers are done with the others.
TEST_F(RenderTest, NewDrawingsAreMadeTogetherAndTakeTheirRoomInTheOrderFound) {
    const std::unique_ptr<RenderDevice> device = RenderDevice::OpenSoftware();
    std::vector<std::shared_ptr<const SizedSwatch>> swatches;
    for (const Vec2 size : {Vec2(40, 40), Vec2(90, 20), Vec2(20, 70), Vec2(60, 60), Vec2(30, 10)}) {
        swatches.push_back(std::make_shared<SizedSwatch>(size));
    }
    const auto places = [&](bool exact) {
        RasterCache cache(*device);
        const auto findAll = [&] {
            std::vector<const Raster*> found;
            for (const auto& swatch : swatches) {
                found.push_back(&cache.Find(Whole(swatch)));
            }
            return found;
        };
        cache.BeginFrame(exact);
        cache.BeginTogether();
        findAll();
        EXPECT_EQ(cache.FinishLookingAhead(), !exact);
        const std::vector<const Raster*> found = findAll();
        EXPECT_FALSE(cache.FinishTogether());
        std::vector<PixelRect> rects;
        for (const Raster* raster : found) {
            const RasterTile& tile = raster->Tiles().front();
            EXPECT_TRUE(tile.slot) << "a drawing is missing from the frame";
            rects.push_back(tile.slot ? tile.slot->Rect() : PixelRect{});
        }
        return rects;
    };
    EXPECT_EQ(places(false), places(true));
    for (const auto& swatch : swatches) {
        EXPECT_EQ(swatch->renders, 2);
    }
}

TEST_F(RenderTest, PiecesPreparedAtNearlyOneScaleShareOneRaster) {
    Screen::Capture();
    RasterCache& cache = CurrentRenderer().Cache();
    const std::shared_ptr<const Artwork> button = std::make_shared<Swatch>();
    cache.BeginFrame(false);
    for (const float scale : {0.87f, 0.875f, 0.88f, 0.89f}) {
        cache.Prepare(Whole(button, scale));
    }
    EXPECT_EQ(cache.RasterCount(), 1);
}

// A kept frame is painted again only where it was damaged, so a pixel that changed outside the
// damage would stay stale on the screen.
TEST_F(RenderTest, TheDamageTakesInEveryPixelThatChanged) {
    const Changes changes = ChangingScene();
    FrameDamage damage;
    const auto next = [&] {
        Picture picture = Screen::Capture();
        return std::pair(picture, damage.Next(CurrentRenderer().Polygons(),
                                              {{0, 0}, Screen::Size()}, camera->background));
    };
    Picture before = next().first;
    for (const auto& [what, change] : changes) {
        change();
        auto [after, boxes] = next();
        int changed = 0;
        int missed = 0;
        for (int y = 0; y < after.Height(); ++y) {
            for (int x = 0; x < after.Width(); ++x) {
                const Vec2 centre(x + 0.5f, y + 0.5f);
                if (!(after.At(x, y) == before.At(x, y))) {
                    ++changed;
                    missed += std::ranges::none_of(
                        boxes, [&](const Box& box) { return box.Contains(centre); });
                }
            }
        }
        EXPECT_GT(changed, 0) << what;
        EXPECT_EQ(missed, 0) << what;
        before = after;
    }
    EXPECT_TRUE(next().second.empty()) << "nothing changed";
}

// How many pixels differ by more than `tolerance` in some channel.
int PixelsApart(const Picture& one, const Picture& other, int tolerance = 0) {
    if (one.Width() != other.Width() || one.Height() != other.Height()) {
        return one.Width() * one.Height();
    }
    const auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    int apart = 0;
    for (int y = 0; y < one.Height(); ++y) {
        for (int x = 0; x < one.Width(); ++x) {
            const Pixel a = one.At(x, y);
            const Pixel b = other.At(x, y);
            apart += !(near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b));
        }
    }
    return apart;
}

// Frames follow until `isDone`, for as long as a loaded machine takes the workers to hand on their
// exact pixels: a count of frames would stand for a time. The bound only ends a hang.
void FramesUntil(const std::function<bool()>& isDone, const std::function<void()>& frame) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!isDone() && std::chrono::steady_clock::now() < end) {
        std::this_thread::yield();
        frame();
    }
}

// The frames that a window shows, each painted only where it changed, against a whole repaint:
// the damage, the pieces cut to it and the background laid where nothing opaque covers it all
// count.
void ExpectKeptFramesAsWholeRepaints(
    const std::vector<std::pair<const char*, std::function<void()>>>& changes,
    std::unique_ptr<RenderDevice> device) {
    Renderer& renderer =
        *(Runtime::Service<ScreenState>().renderer = std::make_unique<Renderer>(std::move(device)));
    // The workers' exact pixels follow their stand-ins some frames later, as they do in play. What
    // is stale stays so however many frames follow, and what is not comes to match.
    const auto shownLike = [&](const Picture& whole) {
        Picture kept = renderer.Device().KeptFrame();
        FramesUntil([&] { return PixelsApart(kept, whole) == 0; },
                    [&] {
                        renderer.Present();
                        kept = renderer.Device().KeptFrame();
                    });
        return kept;
    };
    const auto shown = [&] {
        while (!Screen::Prepare()) {
        }
        renderer.Present();
        return shownLike(Screen::Capture());
    };
    EXPECT_EQ(PixelsApart(shown(), Screen::Capture()), 0) << "the first frame";
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(PixelsApart(shown(), Screen::Capture()), 0) << what;
    }
}

// On either set of programs, and with the frames swapped: kept on a texture that is drawn whole,
// or painted on back buffers that keep what was painted on them some frames ago.
class KeptFrameTest : public RenderTest,
                      public testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(KeptFrameTest, AKeptFrameIsAlwaysWhatAWholeRepaintWouldBeWithOpenGl) {
    const auto [programs, buffers] = GetParam();
    const ProgramsSwitch switched(programs);
    std::unique_ptr<RenderDevice> device = RenderDevice::OpenHeadless();
    ASSERT_TRUE(device->DrawsDirectly());
    if (buffers > 0) {
        device->ShowThroughBuffers(buffers);
    }
    device->SetHiddenSize(100, 100);
    Changes changes = ChangingScene();
    changes.emplace_back("a size", [] {
        Screen::SetSize(120, 90);
        CurrentRenderer().Device().SetHiddenSize(120, 90);
    });
    ExpectKeptFramesAsWholeRepaints(changes, std::move(device));
}

// A walk of moves small and large, turns, scales, hidings, fades and new orders among overlapping
// pieces, flat and outlined, opaque, clear about their edges or see-through, holds the kept frame
// to a whole repaint after every step, on every way that a kept frame is painted.
TEST_P(KeptFrameTest, ASeededWalkKeepsEveryFrameAWholeRepaint) {
    const auto [programs, buffers] = GetParam();
    const ProgramsSwitch switched(programs);
    AddSvg("disc", R"(<style>.main{fill:#3A7}</style>
                      <circle class="main" cx="20" cy="20" r="18" stroke="#222" stroke-width="2"/>)");
    AddSvg("band", R"(<rect fill="#C33" width="40" height="20"/>
                      <rect fill="#FC3" y="20" width="40" height="20"/>)");
    AddSvg("glass", R"(<rect fill="#00F" fill-opacity=".5" width="40" height="40"/>)");
    std::vector<Ref<Object>> pieces;
    for (const char* drawing :
         {"Test/disc", "Test/disc?main=CC66FF", "Test/band", "Test/square", "Test/glass"}) {
        pieces.push_back(Show(drawing, R"("size": [2, 2])"));
    }
    std::mt19937 random(39);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    Changes changes;
    for (int step = 0; step < 60; ++step) {
        const Ref<Object> piece = pieces[random() % pieces.size()];
        switch (random() % 7) {
            case 0: {
                const Vec2 by(uniform(-0.05f, 0.05f), uniform(-0.05f, 0.05f));
                changes.emplace_back("a small move",
                                     [=] { piece->SetPosition(Vec2(piece->Position()) + by); });
                break;
            }
            case 1: {
                const Vec2 to(uniform(-2, 2), uniform(-2, 2));
                changes.emplace_back("a move", [=] { piece->SetPosition(to); });
                break;
            }
            case 2: {
                const float degrees = uniform(-40, 40);
                changes.emplace_back("a turn", [=] { piece->SetLocalRotation(degrees); });
                break;
            }
            case 3: {
                const float scale = uniform(0.6f, 1.4f);
                changes.emplace_back("a scale", [=] { piece->SetLocalScale(scale); });
                break;
            }
            case 4:
                changes.emplace_back("a hiding", [=] { piece->SetActive(!piece->IsActiveSelf()); });
                break;
            case 5: {
                const float alpha = random() % 2 == 0 ? 1.0f : 0.6f;
                changes.emplace_back("a fade", [=] { piece->Get<Sprite>()->color.a = alpha; });
                break;
            }
            default: {
                const float z = static_cast<float>(random() % 5) - 2;
                changes.emplace_back("an order", [=] { piece->SetZ(z); });
                break;
            }
        }
    }
    // The first whole repaint after a move can still differ from the next, so each step is
    // repainted whole once before its frames are held to one.
    for (auto& [what, change] : changes) {
        change = [change = std::move(change)] {
            change();
            Screen::Capture();
        };
    }
    std::unique_ptr<RenderDevice> device = RenderDevice::OpenHeadless();
    if (buffers > 0) {
        device->ShowThroughBuffers(buffers);
    }
    device->SetHiddenSize(100, 100);
    ExpectKeptFramesAsWholeRepaints(changes, std::move(device));
}

// Five buffers are older than the damage that the device keeps, and are painted whole.
INSTANTIATE_TEST_SUITE_P(Ways, KeptFrameTest,
                         testing::Combine(testing::Values("assembly", "glsl"),
                                          testing::Values(0, 2, 3, 5)),
                         [](const auto& way) {
                             const int buffers = std::get<1>(way.param);
                             return std::string(std::get<0>(way.param)) +
                                    (buffers == 0 ? "OnAKeptTexture"
                                                  : "On" + std::to_string(buffers) + "Buffers");
                         });

// A frame in which nothing changed is neither painted nor swapped, on any way to the screen, unless
// the window lost what it showed.
TEST_F(RenderTest, AFrameInWhichNothingChangedFillsNoPixels) {
    Show("Test/square", R"("size": [2, 2])");
    for (const int buffers : {0, 2, 3}) {
        std::unique_ptr<RenderDevice> device = RenderDevice::OpenHeadless();
        device->SetHiddenSize(100, 100);
        if (buffers > 0) {
            device->ShowThroughBuffers(buffers);
        }
        device->CountFilledScreens();
        Renderer& renderer = *(Runtime::Service<ScreenState>().renderer =
                                   std::make_unique<Renderer>(std::move(device)));
        while (!Screen::Prepare()) {
        }
        // Until the workers' exact pixels have come, and every buffer has been painted.
        for (int frame = 0; frame < 100; ++frame) {
            renderer.Present();
        }
        const double filled = renderer.Device().FilledScreens();
        EXPECT_GT(filled, 0) << buffers;
        for (int frame = 0; frame < 10; ++frame) {
            renderer.Present();
        }
        EXPECT_EQ(renderer.Device().FilledScreens(), filled) << buffers << " buffers";
        // But a window that has lost what it showed is painted again, changed or not.
        renderer.Device().ShowAgain();
        renderer.Present();
        EXPECT_GT(renderer.Device().FilledScreens(), filled) << buffers << " buffers, shown again";
    }
}

// The surface of SDL's software renderer keeps its size.
TEST_F(RenderTest, AKeptFrameIsAlwaysWhatAWholeRepaintWouldBeInSoftware) {
    ExpectKeptFramesAsWholeRepaints(ChangingScene(), RenderDevice::OpenSurface(100, 100));
}

// A window on a display of its own, where software OpenGL on X shows frames by copying their
// changed parts, or, as the switch asks, by swapping, with the kept frame copied or drawn. The
// first way has a thread of its own, so these run under the thread sanitizer too.
class ShownFrames : public RenderTest,
                    public testing::WithParamInterface<std::tuple<const char*, const char*>> {
protected:
    ~ShownFrames() override { Runtime::Service<ScreenState>().renderer.reset(); }

    // Each test's way to the screen, on the display of its own.
    void SetUp() override {
        RenderTest::SetUp();
        if (!_display.IsThere()) {
            GTEST_SKIP() << "no Xvfb";
        }
        const auto [programs, showing] = GetParam();
        _programs.emplace(programs);
        _showing.emplace("SNUGGERY_SHOWING", showing);
    }

    static bool IsShowingBy(std::string_view way) { return std::get<1>(GetParam()) == way; }
    Picture Shown(unsigned long window) const { return _display.Shown(window); }

private:
    OwnDisplay _display;
    std::optional<ProgramsSwitch> _programs;
    std::optional<DrawingSwitch> _showing;
};

// Whether the driver had finished each frame before the next one that filled pixels was handed
// to it, by a fence after each: a software driver keeps the batches of a frame that it is handed
// while it still fills another in room of their own, for the rest of the run.
class DriverFences {
public:
    DriverFences()
        : _fence(reinterpret_cast<Fence (*)(unsigned, unsigned)>(
              SDL_GL_GetProcAddress("glFenceSync"))),
          _status(reinterpret_cast<void (*)(Fence, unsigned, int, int*, int*)>(
              SDL_GL_GetProcAddress("glGetSynciv"))),
          _delete(reinterpret_cast<void (*)(Fence)>(SDL_GL_GetProcAddress("glDeleteSync"))) {}
    ~DriverFences() { Renew(); }

    // After a frame: false if it filled pixels while the one before was still being filled.
    bool FrameCameAfterTheLast(const RenderDevice& device) {
        const double filled = std::exchange(_filled, device.FilledScreens());
        int status = kSignaled;
        if (_last && _filled > filled) {
            _status(_last, kStatus, 1, nullptr, &status);
        }
        Renew();
        _last = _fence(kCommandsComplete, 0);
        return status == kSignaled;
    }

private:
    using Fence = struct __GLsync*;
    // OpenGL's names for a fence after all commands so far, its status, and a status of done.
    static constexpr unsigned kCommandsComplete = 0x9117;
    static constexpr unsigned kStatus = 0x9114;
    static constexpr int kSignaled = 0x9119;

    void Renew() {
        if (_last) {
            _delete(std::exchange(_last, nullptr));
        }
    }

    Fence (*_fence)(unsigned, unsigned);
    void (*_status)(Fence, unsigned, int, int*, int*);
    void (*_delete)(Fence);
    Fence _last = nullptr;
    double _filled = 0;
};

TEST_P(ShownFrames, AShownFrameIsAlwaysWhatAWholeRepaintWouldBe) {
    // The least size of a window.
    Screen::SetSize(480, 320);
    std::unique_ptr<RenderDevice> device = RenderDevice::OpenWindow("Test", 480, 320, false);
    ASSERT_TRUE(device->DrawsDirectly());
    ExpectKeptFramesAsWholeRepaints(ChangingScene(), std::move(device));
    EXPECT_EQ(WasLogged("copied to the screen"), IsShowingBy("copy"));
}

// A seeded walk of new sizes, full screens and changes of the scene on a real window: after each
// step, the frames come to show what a whole repaint would, as the exact pixels arrive. Where a
// turned piece is cut to the damage and filtered, its texels may come out a step of 255 apart
// from the whole piece's, which the driver interpolates from other corners.
TEST_P(ShownFrames, AWalkOfSizesAndFullScreensEndsEachStepOnAWholeRepaint) {
    Window window({.title = "Walked", .width = 480, .height = 320});
    Renderer& renderer = *Runtime::Service<ScreenState>().renderer;
    const std::string id =
        RunToEnd({"xdotool", "search", "--pid", std::to_string(getpid()), "--name", "^Walked$"},
                 {.errors = "/dev/null"})
            .second;
    ASSERT_FALSE(id.empty()) << "no window found";
    // In the corner, where each of the sizes fits on the screen, so that all it shows can be read.
    RunToEnd({"xdotool", "windowmove", std::string(Trim(id)), "0", "0"}, {.errors = "/dev/null"});
    const Changes changes = ChangingScene();
    renderer.Device().CountFilledScreens();
    DriverFences fences;
    std::mt19937 random(38);
    std::size_t nextChange = 0;
    for (int step = 0; step < 12; ++step) {
        std::string what;
        switch (random() % 3) {
            case 0:
                what = changes[nextChange % changes.size()].first;
                changes[nextChange++ % changes.size()].second();
                break;
            case 1:
                what = window.IsFullScreen() ? "windowed" : "full screen";
                window.SetFullScreen(!window.IsFullScreen());
                break;
            default: {
                const int width = 480 + static_cast<int>(random() % 500);
                const int height = 320 + static_cast<int>(random() % 400);
                what = fmt::format("{}x{}", width, height);
                RunToEnd({"xdotool", "windowsize", std::string(Trim(id)), std::to_string(width),
                          std::to_string(height)});
            }
        }
        int apart = -1;
        FramesUntil([&] { return apart == 0; },
                    [&] {
                        window.ShowLastFrame();
                        window.PollEvents();
                        window.Present();
                        EXPECT_TRUE(fences.FrameCameAfterTheLast(renderer.Device())) << what;
                        apart = PixelsApart(renderer.Device().KeptFrame(), Screen::Capture(), 1);
                    });
        EXPECT_EQ(apart, 0) << "step " << step << ", " << what;
        // What the display shows, which on the copying way follows as the next frame begins, and
        // while the window's size settles, as the next frame is swapped.
        int shownApart = -1;
        for (int frame = 0; frame < 100 && shownApart != 0; ++frame) {
            window.ShowLastFrame();
            window.PollEvents();
            window.Present();
            EXPECT_TRUE(fences.FrameCameAfterTheLast(renderer.Device())) << what;
            shownApart = PixelsApart(Shown(std::stoul(id)), Screen::Capture(), 1);
            std::this_thread::yield();
        }
        EXPECT_EQ(shownApart, 0) << "on the screen, step " << step << ", " << what;
    }
}

// A frame that shows no parts of the last, as the first once the window's size has settled,
// waits for the driver to fill it as the others do in showing them. Each frame covers the window
// many times over, so that the driver would still be filling one when the next comes.
TEST_P(ShownFrames, NoFrameIsHandedToTheDriverWhileItStillFillsAnEarlierOne) {
    Screen::SetSize(480, 320);
    std::unique_ptr<RenderDevice> device = RenderDevice::OpenWindow("Test", 480, 320, false);
    device->CountFilledScreens();
    Renderer& renderer =
        *(Runtime::Service<ScreenState>().renderer = std::make_unique<Renderer>(std::move(device)));
    AddSvg("glass", R"(<rect fill="#0F0" fill-opacity=".5" width="40" height="40"/>)");
    std::vector<Ref<Object>> layers;
    for (int layer = 0; layer < 40; ++layer) {
        layers.push_back(Show("Test/glass", R"("size": [9, 6])"));
    }
    while (!Screen::Prepare()) {
    }
    DriverFences fences;
    // Past the half second in which the window's size settles.
    for (int frame = 0; frame < 45; ++frame) {
        layers.front()->SetPosition(Vec2(0.02f * static_cast<float>(frame), 0));
        renderer.Present();
        EXPECT_TRUE(fences.FrameCameAfterTheLast(renderer.Device())) << "frame " << frame;
    }
}

// The last frame painted while the window's new size settles on the copying way is shown whole as
// the next frame begins: a change that came in it, with none after, reaches the screen. The changes
// stop at each frame in turn from before the size has settled to after, so that one stops on its
// last frame.
TEST_P(ShownFrames, AChangeInTheLastFrameOfASettlingSizeIsShown) {
    if (!IsShowingBy("copy")) {
        GTEST_SKIP() << "only the copying way settles";
    }
    Window window({.title = "Settling", .width = 480, .height = 320});
    const std::string id = std::string(Trim(
        RunToEnd({"xdotool", "search", "--pid", std::to_string(getpid()), "--name", "^Settling$"},
                 {.errors = "/dev/null"})
            .second));
    ASSERT_FALSE(id.empty()) << "no window found";
    RunToEnd({"xdotool", "windowmove", id, "0", "0"}, {.errors = "/dev/null"});
    const Ref<Object> square = Show("Test/square");
    const auto frame = [&] {
        window.ShowLastFrame();
        window.PollEvents();
        window.Present();
    };
    for (int changes = 20; changes < 50; ++changes) {
        RunToEnd({"xdotool", "windowsize", id, changes % 2 == 0 ? "520" : "480", "320"});
        for (int step = 0; step < changes; ++step) {
            square->SetPosition(Vec2(step % 2 == 0 ? 0.3f : -0.3f, 0));
            frame();
        }
        int shownApart = -1;
        for (int step = 0; step < 100 && shownApart != 0; ++step) {
            frame();
            shownApart = PixelsApart(Shown(std::stoul(id)), Screen::Capture(), 1);
            std::this_thread::yield();
        }
        EXPECT_EQ(shownApart, 0) << "changes stopped after " << changes << " frames";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ShownFrames,
                         testing::Combine(testing::Values("assembly", "glsl"),
                                          testing::Values("copy", "swap", "draw")),
                         [](const auto& way) {
                             const std::string_view showing = std::get<1>(way.param);
                             return std::string(std::get<0>(way.param)) + "By" +
                                    (showing == "copy"   ? "CopyingParts"
                                     : showing == "swap" ? "Swapping"
                                                         : "SwappingADrawnFrame");
                         });

TEST_F(RenderTest, PreparingCoversHiddenPieces) {
    Screen::Capture();
    Show("Test/square")->SetActive(false);
    EXPECT_FALSE(CurrentRenderer().Prepare());
    while (!CurrentRenderer().Prepare()) {
        std::this_thread::yield();
    }
    EXPECT_GE(CurrentRenderer().Cache().PixelCount(), 40 * 40);
}

// Finery that a coat goes without can never show, and gets no pixels; what can show is still
// rehearsed: a piece hidden at rest, and finery that a clip of the rig shows.
TEST_F(RenderTest, RehearsalsLeaveOutPiecesThatNothingCanShow) {
    AddSvg("coat", R"(<g id="plain" data-hidden="true"><rect width="40" height="40"/></g>
                      <g id="finery" data-hidden="true" data-finery="true">
                        <rect width="20" height="20"/></g>)");
    AddResource("Clips/Test.json", R"({"default": "Rest", "states": {
        "Rest": {"loop": true}, "Shine": {"show": ["finery"]}}})");
    Screen::Capture();
    const auto rehearsed = [this](std::string_view description) {
        const Ref<Object> rig = Build(description);
        while (!CurrentRenderer().Prepare()) {
            std::this_thread::yield();
        }
        const long pixels = CurrentRenderer().Cache().PixelCount();
        EXPECT_FALSE(rig->Find("finery")->IsActive());
        rig->Remove();
        Frames();
        for (int frame = 0; frame < 30; ++frame) {
            CurrentRenderer().Cache().BeginFrame(false);
        }
        return pixels;
    };
    const long alone = rehearsed(R"({"rig": "Test/coat"})");
    EXPECT_GE(alone, 40 * 40) << "a piece hidden at rest";
    EXPECT_LT(alone, 40 * 40 + 20 * 20) << "but not the finery";
    EXPECT_GE(
        rehearsed(R"({"rig": "Test/coat", "components": {"Animator": {"clips": "Clips/Test"}}})"),
        40 * 40 + 20 * 20)
        << "finery that a clip can show";
}

TEST_F(RenderTest, ACoverLeavesWhatItHidesToRehearsals) {
    Object& under = Object::Create("Under");
    auto& hud = under.Add<PaintedOverlay>();
    int hudPaintings = 0;
    hud.order = 1;
    hud.paint = [&](Painter&) { ++hudPaintings; };
    Object& cover = Object::Create("Cover");
    auto& bar = cover.Add<PaintedOverlay>();
    bar.order = 5;
    bar.paint = [](Painter& painter) {
        painter.Fill({}, {{0, 0}, Screen::Size()}, Color::Hex(kBlue));
    };
    Show("Test/square");
    Screen::SetCover(5);

    const Picture covered = Screen::Capture();
    EXPECT_EQ(ColorAt(covered, 0, 0), kBlue);
    EXPECT_EQ(CurrentRenderer().Polygons().Polygons().size(), 1u) << "the cover alone";
    EXPECT_EQ(hudPaintings, 0);
    EXPECT_EQ(CurrentRenderer().Cache().PixelCount(), 0) << "nothing under it is made for a frame";

    while (!CurrentRenderer().Prepare()) {
        std::this_thread::yield();
    }
    EXPECT_GE(CurrentRenderer().Cache().PixelCount(), 40 * 40) << "but it is rehearsed";
    EXPECT_GT(hudPaintings, 0);

    Screen::SetCover(std::nullopt);
    bar.paint = [](Painter&) {};
    EXPECT_EQ(ColorAt(0, 0), kRed);
}

TEST_F(RenderTest, RehearsalsMakeThePixelsOfAHiddenPanelMadeAhead) {
    Screen::Capture();
    Object& panel = HiddenPanel();
    const auto rehearse = [] {
        while (!CurrentRenderer().Prepare()) {
            std::this_thread::yield();
        }
        return CurrentRenderer().Cache().PixelCount();
    };
    EXPECT_EQ(rehearse(), 0) << "what is only hidden is left to its showing";

    panel.Get<Rect>()->isRehearsedHidden = true;
    EXPECT_GE(rehearse(), 100 * 100);
    EXPECT_EQ(ColorAt(0, 0), kWhite) << "and stays hidden";
    panel.SetActive(true);
    EXPECT_EQ(ColorAt(0, 0), kRed);
}

// Their pixels are then in use, and stay when full textures make room.
TEST_F(RenderTest, TheFramesOwnRehearsalsPaintAPanelMadeAhead) {
    Screen::Capture();
    HiddenPanel().Get<Rect>()->isRehearsedHidden = true;
    RasterCache& cache = CurrentRenderer().Cache();
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (cache.PixelCount() < 100 * 100) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "no rehearsal painted the panel";
        CurrentRenderer().Present();
        std::this_thread::yield();
    }
}

TEST_F(RenderTest, ABurstPlaysOutWithoutTouchingTheGamesRandomNumbers) {
    Random::Seed(7);
    const int expected = Random::Int(0, 1000000);
    Random::Seed(7);
    const Ref<Object> effect = Build(R"({"components": {"Particles":
        {"drawings": ["Test/square"], "burst": 3, "speed": [0, 1], "removeWhenDone": true}}})");
    effect->Get<Particles>()->burst = 12;
    effect->Get<Particles>()->Play();
    Play(0.2f);
    EXPECT_EQ(effect->Get<Particles>()->Count(), 12);
    EXPECT_EQ(ColorAt(0, 0), kRed);
    Play(1);
    EXPECT_FALSE(effect);
    EXPECT_EQ(Random::Int(0, 1000000), expected);
}

TEST_F(RenderTest, TheCameraWidensToItsLeastWidth) {
    Screen::SetSize(800, 600);
    camera->orthographicSize = 9;
    camera->minHalfWidth = 16;
    camera->SetPosition(Vec2(100, 0));
    EXPECT_LT(Distance(camera->ScreenToWorld({800, 600}), {116, 12}), 1e-3f);
    EXPECT_LT(Distance(camera->WorldToScreen({84, 0}), {0, 300}), 1e-3f);
}

TEST(RectPacker, NeverOverlapsAndGetsAllItsRoomBack) {
    RectPacker packer(256);
    std::vector<PixelRect> taken;
    for (int i = 0; i < 2000; ++i) {
        if (const auto rect = packer.Take(3 + i * 7 % 60, 3 + i * 13 % 50)) {
            ASSERT_LE(std::max(rect->Right(), rect->Bottom()), 256);
            for (const PixelRect& other : taken) {
                ASSERT_TRUE(rect->Within(other).IsEmpty());
            }
            taken.push_back(*rect);
        } else {
            const auto dropped = taken.begin() + i % std::ssize(taken);
            packer.Release(*dropped);
            taken.erase(dropped);
        }
    }
    for (const PixelRect& rect : taken) {
        packer.Release(rect);
    }
    EXPECT_TRUE(packer.Take(256, 256));
}

// The largest free rectangles of a page, found by looking at every rectangle of its pixels.
std::vector<PixelRect> LargestFreeByPixels(int side, const std::vector<PixelRect>& taken) {
    std::vector<int> below((side + 1) * (side + 1));
    const auto at = [&](int x, int y) -> int& { return below[y * (side + 1) + x]; };
    for (const PixelRect& rect : taken) {
        for (int y = rect.y; y < rect.Bottom(); ++y) {
            for (int x = rect.x; x < rect.Right(); ++x) {
                at(x + 1, y + 1) = 1;
            }
        }
    }
    for (int y = 1; y <= side; ++y) {
        for (int x = 1; x <= side; ++x) {
            at(x, y) += at(x - 1, y) + at(x, y - 1) - at(x - 1, y - 1);
        }
    }
    const auto isFree = [&](int left, int top, int right, int bottom) {
        return left >= 0 && top >= 0 && right <= side && bottom <= side &&
               at(right, bottom) - at(left, bottom) - at(right, top) + at(left, top) == 0;
    };
    std::vector<PixelRect> largest;
    for (int top = 0; top < side; ++top) {
        for (int left = 0; left < side; ++left) {
            for (int bottom = top + 1; bottom <= side && isFree(left, top, left + 1, bottom);
                 ++bottom) {
                for (int right = left + 1; right <= side && isFree(left, top, right, bottom);
                     ++right) {
                    if (!isFree(left - 1, top, right, bottom) &&
                        !isFree(left, top, right + 1, bottom) &&
                        !isFree(left, top - 1, right, bottom) &&
                        !isFree(left, top, right, bottom + 1)) {
                        largest.push_back({left, top, right - left, bottom - top});
                    }
                }
            }
        }
    }
    return largest;
}

TEST(RectPacker, KnowsEveryLargestFreeRectangleAsPiecesComeAndGo) {
    constexpr int kSide = 24;
    const auto order = [](const PixelRect& one, const PixelRect& other) {
        return std::tie(one.x, one.y, one.width, one.height) <
               std::tie(other.x, other.y, other.width, other.height);
    };
    RandomStream random(7);
    RectPacker packer(kSide);
    std::vector<PixelRect> taken;
    for (int step = 0; step < 400; ++step) {
        const bool isTaking = taken.empty() || random.Int(0, 100) < 55;
        if (isTaking) {
            if (const auto rect = packer.Take(random.Int(1, 9), random.Int(1, 9))) {
                taken.push_back(*rect);
            }
        } else {
            const auto given = taken.begin() + random.Int(0, static_cast<int>(taken.size()));
            packer.Release(*given);
            taken.erase(given);
        }
        std::vector<PixelRect> known = packer.FreeRoom();
        std::vector<PixelRect> wanted = LargestFreeByPixels(kSide, taken);
        std::ranges::sort(known, order);
        std::ranges::sort(wanted, order);
        ASSERT_EQ(known, wanted) << "step " << step << (isTaking ? ", taking" : ", giving back");
    }
}

TEST(RectPacker, RefusesToTakeBackWhatItNeverGave) {
    RectPacker packer(256);
    const PixelRect taken = packer.Take(256, 256).value();
    EXPECT_THROW(packer.Release({0, 0, 16, 16}), std::invalid_argument);
    EXPECT_FALSE(packer.Take(1, 1));
    packer.Release(taken);
    EXPECT_THROW(packer.Release(taken), std::invalid_argument);
    EXPECT_TRUE(packer.Take(256, 256));
}

// A page is paid for whole, however little of it is taken.
TEST(RectPacker, FillsAPageWithPiecesOfManySizes) {
    RectPacker packer(512);
    long taken = 0;
    for (int i = 0, refused = 0; refused < 50; ++i) {
        const int width = 4 + i * 37 % 120;
        const int height = 4 + i * 53 % 90;
        if (packer.Take(width, height)) {
            taken += width * height;
        } else {
            ++refused;
        }
    }
    EXPECT_GT(static_cast<double>(taken) / (512 * 512), 0.9);
}

}  // namespace
}  // namespace snug
