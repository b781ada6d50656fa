/*
 * Draws small SVG files and the derivations that a JSON list makes of them, and compares sampled
 * pixels, bounds and object positions with numbers that follow from the SVG. A path carries the
 * whole request: a file or derived name, then # and a piece, then ? and recolourings. SVG heights
 * run down while measured ones run up, so a height is the pivot's y less the SVG's y. Rigs split
 * the same drawing into objects along data-parent, and must look the same as the drawing shown
 * whole.
 */
#include "platform/gfx/drawing.h"

#include "gfx_test.h"
#include "platform/core/json.h"
#include "platform/core/resources.h"
#include "platform/core/template.h"
#include "platform/gfx/art/svg_document.h"
#include "platform/gfx/sprite.h"

namespace snug {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

class DrawingTest : public GfxTest {
protected:
    // Three stripes of one ramp, and a hidden hat with a bobble over their upper half.
    DrawingTest() {
        // The hat's rectangle is 40 high, but its clip keeps only y 0 to 20. That clip reaches its
        // shape through a use of an id defined after it, so drawing the hat also needs definitions
        // followed from one to the next.
        AddSvg("flag", R"svg(
            <style>.main-light{fill:#111} .main{fill:#222} .main-shade{fill:#333}</style>
            <defs><clipPath id="top"><use href="#half"/></clipPath>
                  <rect id="half" x="-10" width="30" height="20"/></defs>
            <g id="cloth" data-pivot="0 30">
              <rect class="main-light" x="-10" width="10" height="40"/>
              <rect class="main" width="10" height="40"/>
              <rect class="main-shade" x="10" width="10" height="40"/></g>
            <g id="hat" data-hidden="true" data-parent="cloth" data-pivot="20 10" data-tag="Hat">
              <rect fill="#F00" x="-10" width="30" height="40" clip-path="url(#top)"/></g>
            <g id="bobble" data-parent="hat"><rect fill="#00F" width="10" height="5"/></g>
            <g id="hook" data-pivot="0 0" data-z="-2"/>)svg",
               R"(viewBox="-10 0 30 40" data-origin="0 40" data-seat="20 20" data-icon="0 0 8 6")");
        // Each entry is loaded as a drawing beside the list, so Teal is Test/Teal. Corner goes
        // through Hatted and Teal down to the flag, gathering the changes of each. Ring and Typo
        // are wrong on purpose, and fail only when they are loaded themselves.
        AddResource("Test/drawings.json", R"({
            "Teal": {"from": "Test/flag", "recolour": {"main": "teal"}},
            "Hatted": {"from": "Test/Teal", "show": ["hat"]},
            "Corner": {"from": "Test/Hatted", "crop": [10, 10, 10, 20]},
            "Ring": "Test/Ring",
            "Typo": {"from": "Test/flag", "recolor": {}}})");
    }

    // Samples the middle of each stripe, at x -5, 5 and 15, with y measured up from the pivot. The
    // default 5 is SVG y 35 on the whole flag, below the hat; 38 is SVG y 2, where a shown hat and
    // its bobble cover the stripes.
    static std::array<unsigned, 3> Stripes(std::string_view drawing, int y = 5) {
        const Ref<Object> object = Show(drawing);
        const Picture picture = Screen::Capture();
        object->Remove();
        return {ColorAt(picture, -5, y), ColorAt(picture, 5, y), ColorAt(picture, 15, y)};
    }
};

TEST_F(DrawingTest, RecoloursByRampByColourAndByDerivation) {
    // A ramp's name recolours the light and shade classes along with main, and so does none. A
    // plain colour changes main alone, so 333333 stays in the third case, and in the last the
    // light and shade keep the teal that the derivation gave them. White is the background showing
    // where a stripe is left out.
    const std::pair<const char*, std::array<unsigned, 3>> cases[] = {
        {"Test/flag", {0x111111, 0x222222, 0x333333}},
        {"Test/flag?main=teal", {0x9AE6D6, 0x4EC0B2, 0x2F979A}},
        {"Test/flag?main=F8B95F&main-light=none", {kWhite, 0xF8B95F, 0x333333}},
        {"Test/flag?main=none", {kWhite, kWhite, kWhite}},
        {"Test/Teal#cloth?main=ABCDEF", {0x9AE6D6, 0xABCDEF, 0x2F979A}},
    };
    for (const auto& [path, colors] : cases) {
        EXPECT_EQ(Stripes(path), colors) << path;
    }
}

TEST_F(DrawingTest, LeavesOutHiddenPiecesAndWhatHangsFromThem) {
    EXPECT_EQ(Stripes("Test/Teal", 38)[1], 0x4EC0B2u);
    // Showing the hat brings back the bobble that hangs from it, though the list names only the
    // hat.
    EXPECT_EQ(Stripes("Test/Hatted", 38), (std::array{0xFF0000u, 0x0000FFu, 0xFF0000u}));
    EXPECT_EQ(Stripes("Test/Hatted", 5)[1], 0x4EC0B2u);
}

// A piece takes with it each definition that it names, and those that they name in turn, found by
// the whole id: the first holder of an id that the file repeats, and nothing for a part of an id.
TEST(SvgDocumentTest, APieceTakesTheDefinitionsThatItNamesByTheirWholeIds) {
    // The body names shade, which names ramp in turn, and twice, whose first holder has the group
    // first. Its clip-path asks for shade1, an id that nothing holds: neither shade nor shade2 may
    // answer to it.
    const SvgDocument document(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 9 9">
        <defs><linearGradient id="shade" href="#ramp"/><linearGradient id="ramp"/>
              <clipPath id="shade2"/><mask id="twice"><g id="first"/></mask>
              <mask id="twice"><g id="second"/></mask></defs>
        <rect id="body" fill="url(#shade)" mask="url(#twice)" clip-path="url(#shade1)"/>
        <rect id="other" clip-path="url(#shade2)"/></svg>)svg");
    const SvgElement* body = &document.Piece("body");
    const std::string composed = document.Compose({&body, 1}, "", document.Canvas());
    for (const char* taken : {"id=\"shade\"", "id=\"ramp\"", "id=\"first\""}) {
        EXPECT_THAT(composed, HasSubstr(taken));
    }
    for (const char* left : {"shade2", "second", "other"}) {
        EXPECT_THAT(composed, testing::Not(HasSubstr(left)));
    }
}

TEST_F(DrawingTest, MeasuresFromItsPivotWithYUp) {
    const auto corners = [](const Box& box) { return std::pair(box.min, box.max); };
    const Drawing flag = Drawing::Load("Test/flag");
    // The origin is (0, 40), so SVG y 0 to 40 becomes 40 to 0, and the icon's 0 to 6 becomes 40 to
    // 34.
    EXPECT_EQ(corners(flag.Bounds()), corners({{-10, 0}, {20, 40}}));
    EXPECT_EQ(corners(*flag.DataBox("icon")), corners({{0, 34}, {8, 40}}));
    // The hat is measured from its own pivot (20, 10) and by what its clip leaves: x -10 to 20
    // gives -30 to 0, and y 0 to 20 gives 10 to -10. A crop is measured from its own centre, here
    // (15, 20).
    EXPECT_EQ(corners(Drawing::Load("Test/flag#hat").Bounds()), corners({{-30, -10}, {0, 10}}));
    EXPECT_EQ(corners(Drawing::Load("Test/Corner").Bounds()), corners({{-5, -10}, {5, 10}}));
}

TEST_F(DrawingTest, ARigAtRestIsTheWholeDrawing) {
    const Ref<Object> whole = Show("Test/Hatted?main=gold");
    const Picture expected = Screen::Capture();
    whole->Remove();

    const Ref<Object> rig = Build(R"({"rig": "Test/Hatted?main=gold"})");
    EXPECT_TRUE(Screen::Capture() == expected);
    // Twenty SVG units make one unit of the scene. The hat's pivot is 20 right of the cloth's and
    // 20 above it, hence (1, 1). The seat, a point named on the root element, gets an object too,
    // at (20, 20) from the origin.
    EXPECT_EQ(rig->Find("cloth/hat")->LocalPosition(), Vec3(1, 1, 0));
    EXPECT_EQ(rig->Find("hat")->tag, "Hat");
    EXPECT_EQ(rig->Find("seat")->Position(), Vec3(1, 1, 0));
    EXPECT_EQ(rig->Find("hook")->Position(), Vec3(0, 2, -2));
    // The hook has nothing to draw, so it is a bare object that only marks a place.
    EXPECT_FALSE(rig->Find("hook")->Get<Sprite>());
}

// A file with no rig is its template's description and the base of those that extend it at once:
// a rig worked into one of those, at its top or further down, stays out of the others.
TEST_F(DrawingTest, ARigIsWorkedIntoItsOwnTemplateAloneWhateverItExtends) {
    // The child stands before its parent in the file, so parents have to be found by id and not by
    // order.
    AddSvg("pair", R"(<g id="under" data-parent="over"><rect width="40" height="40"/></g>
                      <g id="over"><rect width="20" height="40"/></g>)");
    AddResource("Plain.json", R"({"tag": "Plain", "children": {"a": {"tag": "A"}}})");
    AddResource("Top.json", R"({"extends": "Plain", "rig": "Test/pair"})");
    AddResource("Below.json", R"({"extends": "Plain", "children": {"b": {"rig": "Test/pair"}}})");
    AddResource("Again.json", R"({"extends": "Top", "tag": "Again"})");
    // The order matters: Plain comes after the templates that extend it, and Top and Plain come
    // round again, so a rig that leaked into a shared description would show as an extra child.
    const struct {
        const char* path;
        std::vector<const char*> found;
        size_t children;
    } cases[] = {
        {"Top", {"a", "over", "over/under"}, 2},
        {"Below", {"a", "b/over", "b/over/under"}, 2},
        {"Plain", {"a"}, 1},
        {"Again", {"a", "over", "over/under"}, 2},
        {"Top", {"a", "over", "over/under"}, 2},
        {"Plain", {"a"}, 1},
    };
    for (const auto& [path, found, children] : cases) {
        SCOPED_TRACE(path);
        const Ref<Object> made = Template::Load(path).Instantiate();
        EXPECT_EQ(made->tag, std::string_view(path) == "Again" ? "Again" : "Plain");
        EXPECT_EQ(made->Find("a")->tag, "A");
        for (const char* name : found) {
            EXPECT_TRUE(made->Find(name)) << name;
        }
        EXPECT_EQ(made->Children().size(), children);
        // The rig key is used up once its pieces are worked in as children, also for Again, which
        // gets them through Top.
        EXPECT_FALSE(Template::Load(path).Description().Find("rig"));
        made->Remove();
    }
}

TEST_F(DrawingTest, WhateverIsWrongNamesTheDrawing) {
    AddResource("Test/empty.svg", "");
    AddResource("Test/page.svg", "<html/>");
    AddSvg("unclosed", "<g>");
    AddSvg("sizeless", "", "");
    AddSvg("origin", "", R"(viewBox="0 0 9 9" data-origin="4 nan")");
    AddSvg("ring", R"(<g id="a" data-parent="b"/><g id="b" data-parent="a"/>)");
    // Each message must hold the path as it was asked for as well as the problem, so that a
    // failure deep in a derivation can be traced to its drawing.
    const std::pair<const char*, const char*> cases[] = {
        {"Test/absent", "no such drawing"},
        {"Test/../../../secret", "no such drawing"},
        {"Test/empty", "line 1"},
        {"Test/page", "not an SVG"},
        {"Test/unclosed", "mismatched tag"},
        {"Test/sizeless", "no size"},
        {"Test/origin", "data-origin"},
        {"Test/ring", "ring"},
        {"Test/flag#cap", "no piece"},
        {"Test/flag?mane=teal", "no class"},
        {"Test/flag?main=teel", "neither"},
        {"Test/Ring", "from itself"},
        {"Test/Typo", "recolor"},
    };
    for (const auto& [path, problem] : cases) {
        EXPECT_THAT([path = path] { Drawing::Load(path); },
                    ThrowsMessage<ContentError>(AllOf(HasSubstr(path), HasSubstr(problem))));
        // Exists also answers false for a file that is there but cannot be loaded, so it does not
        // tell a missing drawing from a damaged one.
        EXPECT_FALSE(Drawing::Exists(path));
    }
}

TEST_F(DrawingTest, EveryDrawingOfTheGameLoads) {
    for (const char* folder : {"Art", "Icons"}) {
        for (const std::string& path : Resources::List(folder, ".svg")) {
            EXPECT_NO_THROW(Drawing::Load(path)) << path;
        }
        for (const std::string& path : Resources::List(folder, ".json")) {
            // Only lists named drawings hold derivations; other JSON files stand as an empty
            // object and are passed over. An entry's path is the list's folder and its key, as
            // Art/drawings with Teal gives Art/Teal.
            const Json list =
                path.ends_with("/drawings") ? Resources::ReadJson(path) : Json::Object();
            for (const auto& entry : list.AsObject()) {
                EXPECT_NO_THROW(Drawing::Load(path.substr(0, path.rfind('/') + 1) + entry.first));
            }
        }
    }
}

}  // namespace
}  // namespace snug
