#pragma once

#include "platform/core/template.h"
#include "platform/nav/agent.h"

namespace snug {

// Makes an agent where `walker` stands, which calls its `OnArrived`. The walker must remove it.
template <class Walker>
Ref<Agent> MakeAgentFor(Walker& walker, float speed) {
    const Ref<Object> object =
        Template::Load("Prefabs/Pets/Agent").InstantiateAt(walker.Position());
    const Ref<Agent> agent = object->Get<Agent>();
    agent->maxSpeed = speed;
    agent->onArrived = [self = Ref(&walker)] {
        if (self) {
            self->OnArrived();
        }
    };
    return agent;
}

}  // namespace snug
