#pragma once

#include "platform/core/object.h"

// The small motions of a backdrop. They keep no state that matters to a game.
namespace snug {

class Animator;
class Sprite;

// Plays its animator's "Lightning" now and then.
class Rain final : public Component {
public:
    // Seconds until the next flash.
    float maxTimeLight = 10;

    void OnFrame() override;

private:
    float _time = 0;
};

// Takes turns at its animator's "Idle" and "Active", out of step with any other of its kind.
class FrogObject final : public Component {
public:
    // In seconds.
    float idleTime = 1;
    float activeTime = 1;

    void OnStarted() override { Start(Live()); }

private:
    Routine Live();
};

// Runs sideways for `maxLength` units, and then starts again or is removed.
class RunObject final : public Component {
public:
    float speed = 1;
    bool isMove = true;
    bool isLoop = true;
    float maxLength = 20;

    void OnCreated() override { _originalPos = Position(); }
    void OnFrame() override;

private:
    float _length = 0;
    Vec3 _originalPos{0};
};

// Turns about its vertical axis, by a degree a second.
class RotateY final : public Component {
public:
    void OnCreated() override { _width = Owner().LocalScale().x; }
    void OnFrame() override;

private:
    float _width = 1;
    float _degrees = 0;
};

// Moves by a share of the camera's way, and so seems far off.
class Parallax2D final : public Component {
public:
    // 0 stays with the world, and 1 with the camera.
    float depth = 0;
    bool xScroll = false;
    bool yScroll = false;
    float xOffset = 0;
    float yOffset = 0;

    void OnCreated() override { _start = Owner().LocalPosition(); }
    // Not before the camera has been kept within its bounds, or the layer would shake there.
    void OnAfterFrame() override;

private:
    Vec2 _start{0};
};

// Slides the pattern of a tiled sprite.
class ScrollingBackground final : public Component {
public:
    // Repeats a second.
    float bgSpeed = 0;
    Ref<Sprite> bgRend;

    void OnFrame() override;
};

}  // namespace snug
