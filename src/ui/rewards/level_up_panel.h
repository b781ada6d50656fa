#pragma once

#include <vector>

#include "ui/account/level_limits.h"
#include "ui/common/panel.h"

namespace snug {

class CardFrameUI;

// Celebrates a new level. The reward is paid once: when it closes, or when it goes any other way.
class LevelUpPanel final : public PopupPanel {
public:
    std::vector<Ref<CardFrameUI>> cardFrameUIs;
    Ref<Text> levelText;
    Ref<LevelLimits> limits;
    // What is still to be paid.
    int coin = 0;
    int diamond = 0;
    // Seconds since it opened.
    float t = 0;
    bool isClose = false;

    void Load();
    // Ignored at first, so that a tap meant for the house does not dismiss it unseen.
    void Close() override;
    void Pay();

    void OnStarted() override;
    void OnFrame() override;
    void OnQuit() override { Pay(); }
    void OnRemoved() override { Pay(); }
};

}  // namespace snug
