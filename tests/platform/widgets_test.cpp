#include <fmt/ranges.h>

#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/gfx/screen.h"
#include "platform/input/drag_to_pan.h"
#include "platform/input/input.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/slider.h"
#include "support/runtime_test.h"

namespace snug {
namespace {

// Writes down the presses and operations that reach it.
class Witness : public Component {
public:
    std::string heard;

    void OnPointerDown() override { heard += "down "; }
    void OnPointerUp() override { heard += "up "; }
    void Changed(float value) { heard += fmt::format("{:.1f} ", value); }
};

SNUG_COMPONENT(Witness, Component, SNUG_MESSAGES(Changed));

class WidgetsTest : public RuntimeTest {
protected:
    using Type = InputEvent::Type;

    WidgetsTest() { Screen::SetSize(1920, 1080); }

    // The point is on the canvas.
    void Post(Type type, Vec2 point) {
        Input::Post({.type = type, .position = Canvas::ToScreen(point)});
    }
    void Drag(Vec2 from, Vec2 to) {
        Post(Type::PointerDown, from);
        Post(Type::PointerMove, to);
        Post(Type::PointerUp, to);
        Frames(3);
    }
    void Tap(Vec2 point) { Drag(point, point); }
    static std::string& Heard(std::string_view name) {
        return Scene::Find(name)->Get<Witness>()->heard;
    }
    static std::vector<float> Edges(std::string_view name) {
        const Box box = Rect::ScreenBoundsOf(*Scene::Find(name));
        return {box.min.x, box.min.y, box.max.x, box.max.y};
    }
};

using testing::ElementsAre;

TEST_F(WidgetsTest, AnchorsHoldOnScreensOfEveryShape) {
    Build(R"({"components": {"Canvas": {}}, "children": {
        "Corner": {"position": [-100, -50], "components": {"Rect": {"anchor": "TopRight"}}},
        "Bar": {"components": {"Rect": {"anchor": "StretchBottom", "pivot": [0.5, 0], "size": 60,
                                        "margin": [20, 0, 40, 10]}},
                "children": {"Inner": {}}}}})");
    Screen::SetSize(2560, 1080);
    Frames();
    EXPECT_THAT(Edges("Corner"), ElementsAre(2410, 980, 2510, 1080));
    EXPECT_THAT(Edges("Inner"), ElementsAre(20, 10, 2520, 70));
    Screen::SetSize(960, 720);
    Frames();
    EXPECT_THAT(Edges("Corner"), ElementsAre(885, 670, 935, 720));
    EXPECT_THAT(Edges("Inner"), ElementsAre(10, 5, 940, 35));
}

TEST_F(WidgetsTest, NestedLayoutsFitTheirActiveChildren) {
    Build(R"({"components": {"Canvas": {}}, "children": {"Column": {
        "components": {"Rect": {"anchor": "TopLeft", "pivot": [0, 1], "size": 250},
                       "Layout": {"spacing": 10, "padding": 5, "fit": true}},
        "children": {
          "Hidden": {"active": false, "components": {"Rect": {}}},
          "Grid": {"components": {"Rect": {"anchor": "StretchX"},
                                  "Layout": {"flow": "Grid", "spacing": 20, "fit": true}},
                   "children": {"A": {"components": {"Rect": {}}}, "B": {"components": {"Rect": {}}},
                                "C": {"components": {"Rect": {}}}}},
          "Last": {"components": {"Rect": {"size": 50}}}}}}})");
    Frames();
    EXPECT_THAT(Edges("Column"), ElementsAre(0, 790, 250, 1080));
    EXPECT_THAT(Edges("C"), ElementsAre(15, 855, 115, 955));
    EXPECT_THAT(Edges("Last"), ElementsAre(100, 795, 150, 845));
}

TEST_F(WidgetsTest, APressGoesToTheFrontmostReceiverAndItsReleaseFollowsIt) {
    Build(R"({"children": {
        "Camera": {"components": {"Camera": {}, "DragToPan": {}}},
        "Deaf": {"z": -9, "components": {"BoxCollider": {"size": 40}}},
        "Far": {"z": 5, "components": {"BoxCollider": {"size": 40}, "Witness": {}}},
        "Near": {"z": 1, "components": {"BoxCollider": {"size": 4}, "Witness": {}}},
        "Canvas": {"components": {"Canvas": {}}, "children": {
          "Plate": {"position": [300, 0], "components": {"Rect": {}, "Image": {}}}}}}})");
    Frames();
    Scene::Find<DragToPan>()->isClaimed = true;
    Tap({300, 0});
    EXPECT_TRUE(Input::IsPointerOverInterface());
    Drag({0, 0}, {300, 0});
    EXPECT_EQ(Heard("Near"), "down up ");
    EXPECT_EQ(Heard("Far"), "");
    EXPECT_EQ(Scene::Find("Camera")->Position(), Vec3(0));

    // Losing the focus lets go, and so does nothing at all when the pressed object is gone.
    Post(Type::PointerDown, {100, 0});
    Post(Type::FocusLost, {});
    Post(Type::PointerDown, {0, 0});
    Frames(3);
    EXPECT_TRUE(Input::WasButtonPressed("Jump"));
    Scene::Find("Near")->Remove();
    Post(Type::PointerUp, {0, 0});
    Frames();
    EXPECT_EQ(Heard("Far"), "down up ");
}

TEST_F(WidgetsTest, SlidersAndDropdownsReportOnlyThePlayersChanges) {
    Build(R"({"name": "Canvas", "components": {"Canvas": {}, "Witness": {}}, "children": {
        "Slider": {"extends": "Prefabs/Ui/Slider", "position": [0, 400],
                   "components": {"Slider": {"operation": "Changed"}}},
        "Switch": {"extends": "Prefabs/Ui/Switch", "position": [0, 200],
                   "components": {"Slider": {"operation": "Changed", "value": 1}}},
        "Changed": {"extends": "Prefabs/Ui/Dropdown",
                    "components": {"Dropdown": {"options": ["a", "b", "c"]}}}}})");
    Frames();
    Drag({0, 400}, {900, 0});
    Tap({50, 200});
    EXPECT_EQ(Heard("Canvas"), "0.5 1.0 0.0 ");

    Heard("Canvas").clear();
    Tap({0, 0});
    Tap({50, 200});
    EXPECT_FALSE(Scene::Find("Sheet"));
    Tap({0, 0});
    Tap(Scene::Find("Content")->Children()[2]->Position());
    EXPECT_EQ(Heard("Canvas"), "2.0 ");
}

TEST_F(WidgetsTest, ADropdownListShowsAllItsOptionsWhenTheScreenHasRoom) {
    for (const int count : {3, 11, 40}) {
        std::vector<std::string> options;
        for (int i = 0; i < count; ++i) {
            options.push_back(fmt::format("\"Option {}\"", i));
        }
        const Ref<Object> canvas = Build(
            R"({"name": "Canvas", "components": {"Canvas": {}}, "children": {"Choice": {
            "extends": "Prefabs/Ui/Dropdown", "position": [0, 60],
            "components": {"Dropdown": {"options": [)" +
            fmt::format("{}", fmt::join(options, ",")) + "]}}}}}");
        Frames();
        Tap({0, 60});
        const Box sheet = Rect::ScreenBoundsOf(*Scene::Find("Sheet"));
        const Box screen{{0, 0}, Vec2(Screen::Size())};
        EXPECT_TRUE(screen.Contains(sheet.min) && screen.Contains(sheet.max)) << count;
        const Box content = Rect::ScreenBoundsOf(*Scene::Find("Content"));
        if (count <= 11) {
            EXPECT_GE(sheet.Size().y, content.Size().y) << count;
        } else {
            EXPECT_LT(sheet.Size().y, content.Size().y) << count;
        }
        canvas->Remove();
        Frames();
    }
}

}  // namespace
}  // namespace snug
