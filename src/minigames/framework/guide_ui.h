#pragma once

#include <vector>

#include "ui/common/panel.h"

namespace snug {

// Shows how a game is played, a page at a time, and starts the game after the last, or as soon as
// it is closed: the game waits for nothing else.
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
    void Close() override;
};

}  // namespace snug
