#pragma once

#include "platform/core/object.h"

// What the Escape key does: it steps back out of whatever is in front.
namespace snug {

// A scene's own step back, for when nothing stands in front of it; a scene without it does nothing
// then. A minigame derives from it and pauses.
class SceneBack : public Component {
public:
    static inline Ref<SceneBack> current;

    virtual void OnBack() = 0;
};

// Clicks a cancel or else a close button that the player could press now, which is one of the
// frontmost popup or panel; one that has neither is left open, since it waits for a choice. With
// no such button and nothing in front of the scene, it is the scene's own step back.
void StepBack();

}  // namespace snug
