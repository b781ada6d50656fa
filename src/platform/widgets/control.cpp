#include "platform/widgets/control.h"

#include "platform/core/registry.h"
#include "platform/core/runtime.h"

namespace snug {

SNUG_COMPONENT(Control, Component, SNUG_FIELDS(interactable, operation));

void Listeners::Invoke() const {
    // A copy, because a listener may add or clear listeners.
    for (const auto& listener : std::vector(_listeners)) {
        Runtime::Guard("a listener", listener);
    }
}

bool Control::CallOperation(const MessageArgument& argument) {
    const std::string name = operation.value_or(Owner().name);
    return name.empty() || Owner().SendUpwards(name, argument);
}

}  // namespace snug
