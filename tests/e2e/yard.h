#pragma once

#include <string>

#include "platform/anim/animator.h"
#include "platform/nav/agent.h"

namespace snug {

// The behaviour of Scenes/Yard: it runs the dog to and fro, and notes what the controls report.
class Yard final : public Component {
public:
    Ref<Animator> dog;
    Ref<Agent> agent;
    int rowsClicked = 0;
    std::string name;

    void OnFrame() override;

    void OnNotes();
    void OnRow() { ++rowsClicked; }
    void OnName(const std::string& typed) { name = typed; }
    void Close();
};

}  // namespace snug
