/*
 * Registers the marker, with its label as an editable field.
 */
#include "minigames/framework/gizmo_point.h"

#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(GizmoPoint, Component, SNUG_FIELDS(type));

}  // namespace snug
