/*
 * Registers two marker components, each with one field and no behaviour.
 */
#include "game/tables/authoring_marks.h"

#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(PetEditor, Component, SNUG_FIELDS(itemOrder));
SNUG_COMPONENT(LoadAccessories, Component, SNUG_FIELDS(petBasic));

}  // namespace snug
