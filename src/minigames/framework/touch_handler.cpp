/*
 * Turns each press on the world into a call, by name, on its own object, with the pressed point as
 * the argument.
 */
#include "minigames/framework/touch_handler.h"

#include "platform/core/registry.h"
#include "platform/input/input.h"

namespace snug {

SNUG_COMPONENT(TouchHandler, Component, SNUG_FIELDS(operation));

void TouchHandler::OnFrame() {
    if (Input::WasPointerPressed() && !Input::IsPressOnInterface()) {
        Owner().Send(operation, Input::WorldPosition());
    }
}

}  // namespace snug
