/*
 * Counts the calls of Take within one frame. Nothing resets the count when a frame ends: the next
 * Take does, and until then Takes sees that the stored frame is old and answers 0.
 */
#include "platform/core/loading_frame.h"

#include "platform/core/runtime.h"

namespace snug {
namespace {

struct LoadingFrames {
    uint64_t takenFrame = 0;
    int takes = 0;
};

}  // namespace

void LoadingFrame::Take() {
    LoadingFrames& frames = Runtime::Service<LoadingFrames>();
    if (frames.takenFrame != Time::FrameCount()) {
        frames.takenFrame = Time::FrameCount();
        frames.takes = 0;
    }
    ++frames.takes;
}

bool LoadingFrame::IsTaken() {
    return Takes() > 0;
}

int LoadingFrame::Takes() {
    const LoadingFrames* frames = Runtime::ServiceIfAny<LoadingFrames>();
    return frames && frames->takenFrame == Time::FrameCount() ? frames->takes : 0;
}

}  // namespace snug
