/*
 * Sends the agent to and fro between x = -30 and x = 30, draws the dog wherever the agent is, and
 * opens and closes the notes popup.
 */
#include "e2e/yard.h"

#include "platform/core/registry.h"
#include "platform/widgets/popup.h"

namespace snug {

SNUG_COMPONENT(Yard, Component, SNUG_FIELDS(dog, agent),
               SNUG_MESSAGES(OnNotes, OnRow, OnName, Close));

void Yard::OnFrame() {
    const Vec2 place = agent->Position();
    if (!agent->IsWalking()) {
        // From x = 30 the next goal is -30; x = 0 also leads to -30.
        agent->SetDestination({place.x < 0 ? 30 : -30, -8});
    }
    dog->Play("Run_L");
    dog->SetPosition(Vec3(place, 10 * place.y));
    dog->Owner().SetMirrored(!agent->IsHeadingLeft());
}

void Yard::OnNotes() {
    Template::Load("Prefabs/Notes").Instantiate(&Owner());
}

void Yard::Close() {
    Owner().GetInChildren<Popup>()->Close();
}

}  // namespace snug
