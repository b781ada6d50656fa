#pragma once

#include "ui/common/panel.h"

namespace snug {

class Text;

// A plain popup for a lost game. It pays and counts nothing.
class LosePanel final : public PopupPanel {
public:
    Ref<Text> priceText;
    Ref<Text> coin;
    int gameId = 0;
    int price = 5;
    Ref<Button> watchAd;

    void OnStarted() override;
    void Load(int c, int minigameId);
    // Both go home.
    void Close() override;
    void OnHome() { Close(); }
    void Replay();
};

}  // namespace snug
