#pragma once

#include <string>

#include "platform/gfx/text.h"
#include "platform/gfx/visual.h"

namespace snug {

// A text in the world, such as a pet's name. It stays readable when its object is mirrored.
class WorldText : public Visual {
public:
    static constexpr float kDefaultSize = 25;

    std::string text;
    // In px of art.
    float size = kDefaultSize;
    bool outline = true;
    // Which part of the text lies at the object.
    TextAlign align = TextAlign::Center;
    // In units. If set, a longer text wraps if `wrap`, and otherwise shrinks.
    float maxWidth = 0;
    bool wrap = false;

    void Draw(Painter& painter, const Affine& toScreen) override;

private:
    TextLayout _layout;
};

}  // namespace snug
