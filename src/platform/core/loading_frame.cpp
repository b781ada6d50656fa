#include "platform/core/loading_frame.h"

#include "platform/core/runtime.h"

namespace snug {
namespace {

struct LoadingFrames {
    uint64_t takenFrame = 0;
    int takes = 0;
    int holds = 0;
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

LoadingFrame::Hold::Hold() {
    ++Runtime::Service<LoadingFrames>().holds;
}

// The run's services may have ended before a routine that holds one is dropped.
LoadingFrame::Hold::~Hold() {
    if (LoadingFrames* frames = Runtime::ServiceIfAny<LoadingFrames>()) {
        --frames->holds;
    }
}

bool LoadingFrame::IsHeld() {
    const LoadingFrames* frames = Runtime::ServiceIfAny<LoadingFrames>();
    return frames && frames->holds > 0;
}

}  // namespace snug
