#pragma once

#include <boost/describe/class.hpp>

#include "platform/core/object.h"

namespace snug::Skyleap::Types {

// A layer of a scrolling landscape: an object whose looping clip slides it past.
struct LoopingBackground {
    // Puts the clip at its offset.
    void Begin() const;
    // For a world that goes by at `speed` units a second.
    void Scroll(float speed) const;

    Ref<Object> backgroundObject;
    // The clip's rate for each unit of that speed.
    float animationSpeed = 1;
    // In seconds.
    float animationOffset = 0;
};
BOOST_DESCRIBE_STRUCT(LoopingBackground, (), (backgroundObject, animationSpeed, animationOffset))

}  // namespace snug::Skyleap::Types
