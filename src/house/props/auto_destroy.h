#pragma once

#include "platform/core/template.h"

namespace snug {

// Removes its object `liveTime` seconds after it starts.
class AutoDestroy final : public Component {
public:
    float liveTime = 1;

    void OnStarted() override;
};

// The same, but it only counts the time in which its object is active.
class ItemDestroy final : public Component {
public:
    float duration = 0;
    float time = 0;

    void OnFrame() override;
};

// Puts an effect, which has an AutoDestroy, on an object for that long.
Ref<Object> ShowEffect(const Template& effect, Object& on, float seconds);

}  // namespace snug
