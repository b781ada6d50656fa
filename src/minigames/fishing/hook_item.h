#pragma once

#include <vector>

#include "platform/core/enum.h"
#include "platform/core/template.h"

namespace snug {

class Animator;
class FishController;
class Line;

// At the boat; flying out; slowing down; drawn back. Shock holds the crew up for a moment.
SNUG_ENUM(HookState, Idle, Active, Catched, Draw, DeActive, Shock);

// The fishing hook. It flies towards a tap until it touches something or leaves the view, and
// brings back all that it meets on the way. Its art points down.
class HookItem final : public Component {
public:
    Vec2 target{0};
    Vec3 originalPosition{0};
    float originalRotation = 0;
    float targetRotation = 0;
    Vec2 velocity{0};
    HookState state = HookState::Idle;
    // Both speeds are multiplied by `SpeedRate`.
    float speedThrow = 0;
    float speedDraw = 1;
    // The haul, in the order of catching, and how fast it is drawn in.
    std::vector<Ref<FishController>> fishes;
    float speed = 0;
    // The hook's own weight.
    float minWeight = 5;
    Ref<Animator> cat;
    Ref<Animator> turtle;
    Ref<Animator> parrot;
    // Seconds since the shock began.
    float time = 0;
    // What is seen of it while it is out.
    Ref<Object> body;
    // Where a throw starts, and the tip of the rod.
    Ref<Object> hookAnchor;
    Ref<Object> rodAnchor;
    Ref<Line> line;
    // Shown for each squid landed. Whatever its name, the clock gains nothing.
    Template timeGainPrefab;
    // The pop-ups for 1, 2, 3 and more fish.
    std::vector<Template> bonuses;

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnContactBegin(Collider& other) override;

    // Throws at a point of the water, if the hook is at the boat.
    void OnTap(Vec2 pos);
    // The heavier the haul, the lower.
    float SpeedRate() const;
    // True while the hook is in view.
    bool CheckPositionOutBound() const;

    void OnIdle();
    void OnCatched() { state = HookState::Catched; }
    void OnDraw();
    void OnShock();
    // Settles the haul, back at the boat.
    void OnHookOff();

private:
    Routine Throw(Vec2 pos);
    void Fly();
    void SlowDown();
    void DrawIn();
    // True when there is a jellyfish in the haul.
    bool AnnounceHaul() const;
    void PayHaul();
    void ReleaseHaul();
    void PlayCrew(std::string_view clip) const;
};

}  // namespace snug
