#pragma once

#include "platform/widgets/image.h"
#include "ui/common/panel.h"

namespace snug {

// Another player's portrait, large.
class RemotePlayerPanel final : public PopupPanel {
public:
    Ref<Image> avatar;

    void Load(const Drawing& image) { avatar->drawing = image; }
};

}  // namespace snug
