/*
 * Registers the portrait popup and its avatar field as a component.
 */
#include "ui/social/remote_player_panel.h"

#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(RemotePlayerPanel, PopupPanel, SNUG_FIELDS(avatar));

}  // namespace snug
