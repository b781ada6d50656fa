/*
 * Registers `WayBack` as a component, with `buttons` as its field.
 */
#include "platform/widgets/way_back.h"

#include "platform/core/registry.h"
#include "platform/widgets/button.h"

namespace snug {

SNUG_COMPONENT(WayBack, Component, SNUG_FIELDS(buttons));

}  // namespace snug
