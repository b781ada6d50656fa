#pragma once

#include <string>

#include "platform/core/object.h"

namespace snug {

// In the first scene: goes on to the next one, behind the loading bar.
class IntroUI final : public Component {
public:
    std::string sceneName;

    void OnStarted() override { Start(MoveOn()); }

private:
    Routine MoveOn();
};

}  // namespace snug
