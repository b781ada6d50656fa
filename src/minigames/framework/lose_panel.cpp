/*
 * Fills in the popup for a lost game and offers two ways out, home or another try, each of which
 * also closes the popup.
 */
#include "minigames/framework/lose_panel.h"

#include "game/manager/game_manager.h"
#include "minigames/framework/minigame.h"
#include "platform/core/registry.h"
#include "platform/widgets/button.h"
#include "platform/widgets/text.h"
#include "ui/lobby/plays.h"

namespace snug {

SNUG_COMPONENT(LosePanel, PopupPanel, SNUG_FIELDS(priceText, coin, price, watchAd),
               SNUG_MESSAGES(OnHome, Replay));

void LosePanel::OnStarted() {
    priceText->text = std::to_string(price);
    PlayTapSound("Lose");
}

void LosePanel::Load(int c, int minigameId) {
    coin->text = std::to_string(c);
    gameId = minigameId;
    // One more than the stored progress: a stored 4 gives a price of 5.
    price = GameManager::instance->myPlayer.minigameLevels.at(gameId) + 1;
    priceText->text = std::to_string(price);
}

void LosePanel::Close() {
    Minigame::instance->OnHome();
    PopupPanel::Close();
}

void LosePanel::Replay() {
    ReloadGameScene();
    // The base's `Close`, because this class's own would also go home.
    PopupPanel::Close();
}

}  // namespace snug
