#pragma once

#include "platform/widgets/popup.h"

namespace snug {

// A popup that is on its way out takes no input, so the next of its kind does not wait for it.
template <class Panel>
void ForgetIfClosing(Ref<Panel>& panel) {
    if (panel && panel->template Get<Popup>()->IsClosing()) {
        panel = nullptr;
    }
}

}  // namespace snug
