#pragma once

#include <vector>

#include "ui/common/panel.h"

namespace snug {

// Shows how a game is played, a page at a time, and starts the game after the last.
class GuideUI final : public PopupPanel {
public:
    std::vector<Ref<Object>> pages;
    int currentPage = 0;
    // What the button says before the last page, and on it.
    Ref<Object> nextText;
    Ref<Object> playText;

    void OnStarted() override { OnPage(0); }
    void OnPage(int id);
    void Next();
};

}  // namespace snug
