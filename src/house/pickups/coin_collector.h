#pragma once

#include "platform/core/object.h"

namespace snug {

class Button;
class Text;

// The visitors' box of the home screen: today's visits against the goal, and the time that is left.
class CoinCollector final : public Component {
public:
    Ref<Text> visitText;
    Ref<Text> timeRemain;
    // Shown when the goal is reached.
    Ref<Object> glow;
    Ref<Button> collectButton;
    bool isLoad = false;

    void OnCreated() override;
    void OnStarted() override { Start(AwaitPlayer()); }
    void OnFrame() override;

    // Opens the visitor panel.
    void OnCollect();
    void CheckCollect();

private:
    Routine AwaitPlayer();
    void Refresh();

    float _time = 0;
};

}  // namespace snug
