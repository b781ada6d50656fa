/*
 * Removes objects after a set time, by a timer or by counting frames.
 */
#include "house/props/auto_destroy.h"

#include "house/interval.h"
#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(AutoDestroy, Component, SNUG_FIELDS(liveTime));
SNUG_COMPONENT(ItemDestroy, Component, SNUG_FIELDS(duration));

void AutoDestroy::OnStarted() {
    After(liveTime, [this] { Owner().Remove(); });
}

void ItemDestroy::OnFrame() {
    if (HasElapsed(time, duration)) {
        Owner().Remove();
    }
}

Ref<Object> ShowEffect(const Template& effect, Object& on, float seconds) {
    Ref<Object> shown = effect.Instantiate(&on);
    // Has to be set before OnStarted() runs, since that reads liveTime just once, to set its
    // timer.
    shown->Get<AutoDestroy>()->liveTime = seconds;
    return shown;
}

}  // namespace snug
