#pragma once

namespace snug {

// Behind a loading screen each of a load's heavier steps has a frame to itself: reading the
// tables' holder, reading one table, building a scene, starting it, describing a panel's template
// and making the panel. Each such step takes its frame, and what can wait, as the fonts loaded
// ahead, waits for a frame that no step took. Main thread.
namespace LoadingFrame {

// Says that a heavier step runs in this frame. Steps take their frames before the end-of-frame
// routines run, so that those see it.
void Take();
bool IsTaken();
// How many steps took this frame; more than one breaks the rule above.
int Takes();

// Held by a load that has steps still to come once its scene stands, as the start's login panel:
// the loading screen stays up until no hold is left, so that they come behind it.
class Hold {
public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
};
bool IsHeld();

}  // namespace LoadingFrame

}  // namespace snug
