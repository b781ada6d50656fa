#pragma once

#include "platform/anim/animator.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text.h"

namespace snug {

// The tutorial fairy and her speech bubble.
class DialogPanel final : public Component {
public:
    Ref<Text> description;
    Ref<Button> closeButton;
    Ref<Animator> fairy;

    void OnCreated() override;
    void Load(const std::string& message);
    void Close() { Owner().Remove(); }
};

}  // namespace snug
