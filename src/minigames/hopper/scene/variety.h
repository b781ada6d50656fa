#pragma once

#include <vector>

#include "platform/core/object.h"

// What keeps the copies of one template from looking alike.
namespace snug::Skyleap {

// Gives its sprite one of the colours.
class SKLRandomSpriteColor final : public Component {
public:
    std::vector<Color> colors;

    void OnStarted() override;
};

// Gives its animator a speed of its own and, if asked, a place of its own in the clip.
class SKLRandomizeAnimation final : public Component {
public:
    Range randomSpeed{0.5f, 1};
    bool randomOffset = true;

    void OnStarted() override;
};

}  // namespace snug::Skyleap
