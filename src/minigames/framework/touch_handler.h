#pragma once

#include <string>

#include "platform/core/object.h"

namespace snug {

// Tells its object of every press that the interface does not take.
class TouchHandler final : public Component {
public:
    // It is called with the point of the world that was pressed.
    std::string operation;

    void OnFrame() override;
};

}  // namespace snug
