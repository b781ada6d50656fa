/*
 * Plays a toy's clip when it is tapped, and ignores more taps until the clip has ended. `isActive`
 * covers one performance, while `isOn` outlasts it, so a lullaby started by one tap runs until
 * another tap or the doll's removal.
 */
#include "house/toys/doll_item.h"

#include "game/shell/tarn_manager.h"
#include "house/ambience/enviroment_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(DollItem, Component, SNUG_FIELDS(toyType));

void DollItem::OnCreated() {
    animator = Get<Animator>();
}

void DollItem::OnPointerUp() {
    // Tests and sets the flag in one step, so two performances cannot overlap.
    if (!std::exchange(isActive, true)) {
        Start(Perform());
    }
}

Routine DollItem::Perform() {
    if (toyType == ToyType::SpaceShip) {
        PlaySound("Item_Space");
        PlaySound("Whistle_slide_up_01");
    } else if (isOn) {
        EndLullaby();
    } else {
        isOn = true;
        TarnManager::instance->PlayMusicName("Are_You_Sleeping", true);
    }
    animator->Play("Active");
    co_await Seconds(animator->Length());

    isActive = false;
    animator->Play("Idle");
    PlaySound("whoosh_swish_med_03");
}

// When the whole house goes, the next scene brings its own music.
void DollItem::EndLullaby() {
    // A silent doll leaves the music alone, so its removal does not restart what is playing.
    if (std::exchange(isOn, false) && EnviromentManager::instance) {
        EnviromentManager::instance->LoadMusic();
    }
}

void DollItem::PlaySound(std::string_view name) {
    TarnManager::instance->PlaySound3D(name, false, Position());
}

}  // namespace snug
