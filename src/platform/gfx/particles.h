#pragma once

#include <vector>

#include "platform/gfx/drawing.h"
#include "platform/gfx/visual.h"

namespace snug {

// Throws out small drawings, in a burst or a stream. Each particle takes its own value from each
// range. It has its own random numbers, so
// effects never change the course of a game.
class Particles : public Visual {
public:
    // Each particle takes one of the drawings and, if there are any, one of the colours.
    std::vector<Drawing> drawings;
    std::vector<Color> colors;

    // How many come at once on Play.
    int burst = 0;
    // How many a second follow, for `duration` seconds or, if that is 0, until Stop.
    float rate = 0;
    float duration = 0;
    // Plays whenever its object becomes active.
    bool autoPlay = true;
    // Removes its object once it has played and the last particle is gone.
    bool removeWhenDone = false;
    // Whether particles in flight move with the object or are left behind.
    bool follow = false;

    // The size of the box, about the object, in which they start.
    Vec2 area{};
    // Degrees anticlockwise from the right, and the width of the fan about that direction.
    float direction = 90;
    float spread = 360;
    // Seconds; units a second; times the drawing's size; degrees; degrees a second.
    Range life{0.6f, 1};
    Range speed{4, 8};
    Range scale{1, 1};
    Range angle{};
    Range spin{};
    // Units a second squared, downwards.
    float gravity = 0;
    // How fast they lose speed: by a factor of e in 1 / drag seconds.
    float drag = 0;
    // The size at the end of a life, against that at its start.
    float endScale = 1;
    // The parts of a life that are spent swelling from nothing, and fading away.
    float swell = 0.1f;
    float fade = 0.35f;

    void Play();
    // Ends the stream; particles in flight live on, unless they are cleared.
    void Stop();
    void Clear();
    void Emit(int count);
    bool IsPlaying() const { return _streaming || !_particles.empty(); }
    int Count() const { return static_cast<int>(_particles.size()); }

    void OnShown() override;
    void OnHidden() override;
    void OnFrame() override;
    void Draw(Painter& painter, const Affine& toScreen) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Color color;
        std::size_t drawing;
        float age, life, scale, angle, spin;
    };

    std::vector<Particle> _particles;
    bool _playsNextFrame = false;
    bool _hasPlayed = false;
    bool _streaming = false;
    float _streamTime = 0;
    // The fraction of a particle that the stream has yet to emit.
    float _owed = 0;
};

}  // namespace snug
