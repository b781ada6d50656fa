/*
 * Makes the first one created the shared instance, and keeps its object across scenes.
 */
#include "ui/shell/publish_manager.h"

#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(PublishManager, Component, SNUG_FIELDS(publisher));

void PublishManager::OnCreated() {
    if (!instance) {
        instance = this;
    }
    Owner().KeepAcrossScenes();
}

}  // namespace snug
