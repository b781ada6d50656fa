#pragma once

namespace snug {

// Behind a loading screen each of a load's heavier steps has a frame to itself: reading the
// tables' holder, reading its tables, building a scene, starting it and making a panel. Each such
// step takes its frame, and what can wait, as the fonts loaded ahead, waits for a frame that no
// step took. Main thread.
namespace LoadingFrame {

// Says that a heavier step runs in this frame. Steps take their frames before the end-of-frame
// routines run, so that those see it.
void Take();
bool IsTaken();
// How many steps took this frame; more than one breaks the rule above.
int Takes();

}  // namespace LoadingFrame

}  // namespace snug
