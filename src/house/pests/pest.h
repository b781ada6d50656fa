#pragma once

#include <functional>
#include <vector>

#include "platform/core/object.h"

namespace snug {

class Animator;
class BoxCollider;

// An uninvited guest. It waits unseen at its home, which is where the scene puts it, and comes out
// on a timer. Its body is drawn facing left.
class Pest : public Component {
public:
    // The way that it is following.
    std::vector<Vec3> paths;
    // Seconds spent at home, and how many it stays there.
    float time = 0;
    float maxTimeSpawn = 30;
    float speed = 30;
    Ref<Object> body;
    Ref<Animator> anim;
    Ref<BoxCollider> col;
    Vec3 originalPosition{0};
    Vec2 originalScale{1};
    // Where it was before this frame's move.
    Vec3 lastPosition{0};
    // Below this line of the floor it grows, by `scaleFactor` for each unit.
    float initZ = -6;
    float scaleFactor = 0.02f;

    void OnCreated() override;
    void OnFrame() override { lastPosition = Position(); }

    // Starts a visit at once.
    void Spawn();

protected:
    virtual void BeginVisit() = 0;

    // One frame's wait at home, which only counts while the player could chase it off.
    void AwaitVisit();
    // Comes out, if need be, and goes through the points.
    void Follow(std::vector<Vec3> points, std::function<void()> onComplete);
    // Turns it the way that it has just moved, and sizes it for where it is.
    void FaceWay();
    void HideAtHome();
    // Pays the player for a tap, and shows the amount at that offset.
    void PayCoins(int coins, Vec3 offset);

private:
    void Show(bool isShown);
};

}  // namespace snug
