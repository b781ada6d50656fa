#pragma once

#include <fmt/format.h>

#include "platform/gfx/camera.h"
#include "platform/gfx/screen.h"
#include "support/drawing_switch.h"
#include "support/runtime_test.h"

namespace snug {

// A white screen of 100 x 100 pixels about the world's origin, one pixel to a px of art.
class GfxTest : public RuntimeTest {
protected:
    static constexpr unsigned kWhite = 0xFFFFFF;

    GfxTest() {
        Screen::SetSize(100, 100);
        camera = &Object::Create("Camera").Add<Camera>();
        camera->orthographicSize = 2.5f;
        camera->background = {};
    }

    // Adds the drawing Test/`name`, on a canvas of 40 x 40 unless the attributes say otherwise.
    void AddSvg(std::string_view name, std::string_view body,
                std::string_view attributes = R"(viewBox="0 0 40 40")") {
        AddResource(fmt::format("Test/{}.svg", name),
                    fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" {}>{}</svg>)",
                                attributes, body));
    }

    static Ref<Object> Show(std::string_view drawing, std::string_view moreFields = "") {
        return Build(fmt::format(R"({{"components": {{"Sprite": {{"drawing": "{}", {}}}}}}})",
                                 drawing, moreFields));
    }

    // The colour at a pixel counted from the middle of the screen.
    static unsigned ColorAt(const Picture& picture, int x, int y) {
        const Pixel pixel = picture.At(picture.Width() / 2 + x, picture.Height() / 2 + y);
        return pixel.r << 16 | pixel.g << 8 | pixel.b;
    }
    static unsigned ColorAt(int x, int y) { return ColorAt(Screen::Capture(), x, y); }

    Ref<Camera> camera;
};

}  // namespace snug
