#pragma once

#include <vector>

#include "game/player/progress.h"
#include "game/tables/catalogue_enums.h"
#include "platform/core/object.h"

namespace snug {

class Animator;
class CardFrameUI;

// A game's result, won or lost: it pays the rewards, shows them, and offers another play.
class WinPanel final : public Component {
public:
    std::vector<Ref<CardFrameUI>> cardFrameUIs;
    // What was paid: coins, experience, and now and then an item.
    std::vector<CardFrameData> cardFrameDatas;
    // What the replay button says after a win, and after a loss.
    Ref<Object> nextText;
    Ref<Object> replayText;
    int minigameId = 0;
    Ref<Animator> animator;

    void OnStarted() override;
    // Pays `c` coins and what goes with them.
    void Load(int c, int gameId, bool isWin);
    void OnHome() { Close(); }
    void Close();
    void Replay();
    void OnPlayConfirm();

private:
    void DropItem(RareType rarity);
};

}  // namespace snug
