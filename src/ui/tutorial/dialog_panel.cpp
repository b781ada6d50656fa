/*
 * Starts the fairy on a randomly picked idle animation when created; each Load replays the opening
 * animation and swaps the text, so one bubble can serve several messages in turn.
 */
#include "ui/tutorial/dialog_panel.h"

#include "platform/core/random.h"
#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(DialogPanel, Component, SNUG_FIELDS(description, closeButton, fairy),
               SNUG_MESSAGES(Close));

namespace {

constexpr int kIdleStates = 3;

}  // namespace

void DialogPanel::OnCreated() {
    fairy->Play("Idle" + std::to_string(Random::Int(0, kIdleStates)));
}

void DialogPanel::Load(const std::string& message) {
    Get<Animator>()->Replay("Open");
    description->text = message;
}

}  // namespace snug
