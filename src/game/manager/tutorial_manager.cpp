/*
 * Fills in the player's missing tutorial records, notes whether one is open, and starts the timed
 * purchase offer. The check waits for the game to load, adds the records, and raises
 * `isTutorialLoaded` last, which is what `AwaitTutorialCheck` polls. The offer reads `isTutorial`,
 * so it depends on the latest check. Both work on the live player held by GameManager, but only
 * the offer saves it here.
 */
#include "game/manager/tutorial_manager.h"

#include "game/links/screens_link.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "model/base/engine_link.h"
#include "model/util/time_text.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"

namespace snug {
namespace {

using enum TutorialType;
// Missing records are added in this order, and the search for an open one walks the records, so
// for a new player it decides which tutorial comes first. It differs from the order of the
// enumeration, whose numbers are stored.
constexpr TutorialType kTutorialOrder[] = {Intro,       OpenChest, UpgradeCard, Camp,   LevelUp,
                                           UpgradeItem, FreeChest, Trophy,      NewMap, NewHardMode,
                                           Boss,        Endless,   Naga,        Event};

constexpr double kSecondsPerDay = 24 * 60 * 60;
constexpr float kOfferDelay = 1;
constexpr int kLowestOfferLevel = 4;
constexpr double kSecondsBetweenOffers = 4 * kSecondsPerDay;
constexpr double kOfferSeconds = kSecondsPerDay;
constexpr int kOfferCoins = 10000;
constexpr int kOfferDiamonds = 1000;

bool IsPlayerReady() {
    // Without a screens link the login panel counts as closed.
    return GameManager::instance->isLoad && TarnManager::instance->isLoad &&
           !(ScreensLink::current && ScreensLink::current->IsLoginPanelOpen());
}

}  // namespace

SNUG_COMPONENT(TutorialManager, Component);

void TutorialManager::OnCreated() {
    // A later manager leaves the first one in place and is not kept across scenes.
    if (!instance) {
        instance = this;
        Owner().KeepAcrossScenes();
    }
}

void TutorialManager::OnFrame() {
    // Reading the request also clears it, so the panels are closed once and not in every frame.
    if (std::exchange(isCancel, false)) {
        CloseTutorial();
        CloseDialog();
    }
}

Routine TutorialManager::CheckTutorialCondition() {
    // Lowered before the wait, so that whoever polls it meanwhile waits for this run and does not
    // take the last result.
    isTutorialLoaded = false;
    Log::Info("Tutorial Loaded");
    while (!IsPlayerReady()) {
        co_await EndOfFrame{};
    }
    PlayerData& playerData = GameManager::instance->myPlayer;
    for (const TutorialType type : kTutorialOrder) {
        // Called for its side effect of adding a record. All are added before the search, because
        // growing the list could invalidate the iterator it finds.
        playerData.GetPlayerTutorial(type);
    }
    const auto open = std::ranges::find_if(playerData.playerTutorials, [](const auto& tutorial) {
        // A record that was just added is locked, so it does not count as open.
        return !tutorial.isDone && !tutorial.isLock;
    });
    isTutorial = open != playerData.playerTutorials.end();
    if (isTutorial) {
        DoTutorial(*open);
    }
    isTutorialLoaded = true;
}

void TutorialManager::DoTutorial(const PlayerTutorial& /*playerTutorial*/) {
    Log::Info("Tutorial Start");
}

void TutorialManager::CloseTutorial() {
    if (ScreensLink::current) {
        ScreensLink::current->CloseTutorialPanel();
    }
}

void TutorialManager::CloseDialog() {
    if (ScreensLink::current) {
        ScreensLink::current->CloseDialogPanel();
    }
}

Routine TutorialManager::AwaitTutorialCheck() {
    while (!isTutorialLoaded) {
        co_await EndOfFrame{};
    }
}

Routine TutorialManager::OpenOfferIfDue() {
    co_await Seconds{kOfferDelay};
    PlayerData& player = GameManager::instance->myPlayer;
    PlayerPurchaseOffer& offer = player.playerPurchaseOffer;
    // Tested after the delay, so a tutorial or level that changed meanwhile counts. An offer that
    // is still enabled is not overwritten.
    if (isTutorial || player.level < kLowestOfferLevel || offer.isEnable) {
        co_return;
    }
    // An empty time reads as the zero date, which is long enough ago.
    const DateTime now = EngineLink::Get().serverTime();
    // The gap runs from the start of the last offer and must exceed 345600 seconds; at exactly
    // four days none opens yet.
    if (now.SecondsSince(ParseServerTime(offer.lastTime)) <= kSecondsBetweenOffers) {
        co_return;
    }
    offer.isEnable = true;
    offer.endTime = UtcTimeText(now.AddSeconds(kOfferSeconds));
    offer.lastTime = UtcTimeText(now);
    offer.coin = kOfferCoins;
    offer.diamond = kOfferDiamonds;
    GameManager::instance->SavePlayer();
}

}  // namespace snug
