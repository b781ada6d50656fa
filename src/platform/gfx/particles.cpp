/*
 * Throws off short-lived drawings from an object and moves, ages and draws them. Play and OnFrame
 * settle how many are due, and Emit alone adds them to the shared list, which OnFrame then
 * advances and thins out. Positions are in world space, or in the object's own space with
 * `follow`, and Emit and Draw must agree on which.
 */
#include "platform/gfx/particles.h"

#include <random>

#include "platform/core/registry.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

constexpr int kMaxParticles = 300;

// The run's random numbers for effects, apart from those of the game.
class EffectRandom {
public:
    float Within(Range range) {
        return std::lerp(range.min, range.max, std::generate_canonical<float, 24>(_engine));
    }
    float About(float middle, float width) { return middle + Within({-width / 2, width / 2}); }
    // A count of 0 gives 0 rather than a division by zero; Draw returns before it would use such
    // an index.
    std::size_t Index(std::size_t count) { return count > 0 ? _engine() % count : 0; }

private:
    std::minstd_rand _engine;
};

}  // namespace

SNUG_COMPONENT(Particles, Visual,
               SNUG_FIELDS(drawings, colors, burst, rate, duration, autoPlay, removeWhenDone,
                           follow, area, direction, spread, life, speed, scale, angle, spin,
                           gravity, drag, endScale, swell, fade),
               SNUG_MESSAGES(Play, Stop, Emit));

// Starts the stream's clock afresh but keeps the particles in flight, so the new burst adds to
// them.
void Particles::Play() {
    _playsNextFrame = false;
    _hasPlayed = true;
    _streaming = rate > 0;
    _streamTime = 0;
    _owed = 0;
    Emit(burst);
}

void Particles::Stop() {
    // Also calls off an automatic start that is still waiting for its frame.
    _playsNextFrame = false;
    _streaming = false;
}

void Particles::Clear() {
    _particles.clear();
}

void Particles::Emit(int count) {
    EffectRandom& random = Runtime::Service<EffectRandom>();
    const Affine space = follow ? Affine{} : Owner().WorldTransform();
    // With 290 in flight, a call for 20 makes 10 and drops the rest. A negative count makes none.
    for (count = std::min(count, kMaxParticles - Count()); count > 0; --count) {
        const float heading = glm::radians(random.About(direction, spread));
        const Vec2 start{random.About(0, area.x), random.About(0, area.y)};
        // The life is held to Time::kFrame or more because Draw divides by it.
        _particles.push_back({
            .position = space.Apply(start),
            .velocity = space.ApplyToDirection(Vec2(std::cos(heading), std::sin(heading))) *
                        random.Within(speed),
            .color = colors.empty() ? Color{} : colors[random.Index(colors.size())],
            .drawing = random.Index(drawings.size()),
            .age = 0,
            .life = std::max(random.Within(life), Time::kFrame),
            .scale = random.Within(scale) * space.Scale().y,
            .angle = random.Within(angle),
            .spin = random.Within(spin),
        });
    }
}

// Waiting for the frame lets whoever made the object place it and set the burst first.
void Particles::OnShown() {
    _playsNextFrame = autoPlay && !IsPlaying();
}

void Particles::OnHidden() {
    Stop();
    Clear();
}

void Particles::OnFrame() {
    if (_playsNextFrame) {
        Play();
    }
    const float seconds = Time::Delta();
    if (_streaming) {
        // Carries the fraction over: a rate of 90 at 1/60 second owes 1.5, emits 1 and keeps 0.5,
        // so the next frame emits 2.
        _owed += rate * seconds;
        const float due = std::floor(_owed);
        _owed -= due;
        Emit(static_cast<int>(due));
        _streamTime += seconds;
        _streaming = duration <= 0 || _streamTime < duration;
    }
    for (Particle& particle : _particles) {
        particle.age += seconds;
        // The exponential makes the slowing independent of the frame rate: two half steps multiply
        // to the same factor as a whole one.
        particle.velocity *= std::exp(-drag * seconds);
        particle.velocity.y -= gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
    }
    std::erase_if(_particles,
                  [](const Particle& particle) { return particle.age >= particle.life; });
    // Without _hasPlayed, an object still waiting for its first Play would be removed at once.
    if (removeWhenDone && _hasPlayed && !IsPlaying()) {
        Owner().Remove();
    }
}

void Particles::Draw(Painter& painter, const Affine& toScreen) {
    // All particles use the pixels of the largest that there can be, however they swell and shrink.
    const float largest = std::max(scale.min, scale.max) * std::max(endScale, 1.0f);
    Paint paint{ShownColor(), material, false, toScreen.Scale().y * largest / kPixelsPerUnit};
    if (painter.IsRehearsal()) {
        for (const Drawing& drawing : drawings) {
            painter.Draw(drawing, FromArt(toScreen), paint);
        }
        return;
    }
    if (_particles.empty() || drawings.empty()) {
        return;
    }
    // Particles left behind are already in world space, so the object's own transform is taken
    // back out of toScreen.
    const Affine space = follow ? toScreen : toScreen * Owner().WorldTransform().Inverse();
    for (const Particle& particle : _particles) {
        const float lived = particle.age / particle.life;
        // With a swell of 0.1, a particle at 0.05 of its life has half its size. A swell of 0
        // never reaches the division.
        const float size =
            particle.scale * Lerp(1.0f, endScale, lived) * (lived < swell ? lived / swell : 1);
        paint.color = ShownColor() * particle.color;
        paint.color.a *= 1 - lived < fade ? (1 - lived) / fade : 1;
        // The list may have become shorter since the particle was emitted, hence the remainder.
        painter.Draw(drawings[particle.drawing % drawings.size()],
                     FromArt(space * Affine::From(particle.position, particle.angle, Vec2(size))),
                     paint);
    }
}

}  // namespace snug
