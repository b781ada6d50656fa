/*
 * Takes a player from the house through the lobby into a minigame, plays it to its result and
 * checks what it paid. `AwaitGame` notes the purse when a game begins, and `Replay` and `GoHome`
 * compare the gain with the game's bonus before they leave the result.
 */
#include "support/minigame_test.h"

#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "game/tables/data_holder.h"
#include "minigames/framework/guide_ui.h"
#include "platform/core/scene.h"
#include "platform/gfx/camera.h"
#include "ui/lobby/plays.h"

namespace snug {

int& MinigameTest::Stored(int gameId) {
    return GameManager::instance->myPlayer.minigameLevels.at(gameId);
}

int MinigameTest::Coins() {
    return GameManager::instance->GetCoin();
}

std::string MinigameTest::At(Vec2 worldPoint) {
    const Camera& camera = *Camera::Main();
    const Vec2 screen = camera.WorldToScreen(camera.View().max);
    // A point out of view is pulled to the edge, so the pointer stays on the screen: at a width of
    // 1280, x = 1500 becomes 1279 and -40 becomes 1.
    const Vec2 point = glm::clamp(camera.WorldToScreen(worldPoint), Vec2(1), screen - 1.0f);
    return fmt::format("{:.0f},{:.0f}", point.x, screen.y - point.y);
}

void MinigameTest::OpenGame(int gameId) {
    if (!driver) {
        EnterHouse();
    }
    Do(fmt::format("tap OnGamePanel\n tap OnPlay#{}", gameId));
    AwaitGame(fmt::format("Minigame{}", gameId));
}

void MinigameTest::OpenGame(int gameId, int stored) {
    if (!driver) {
        EnterHouse();
    }
    // The level can be set once the game runs, and must be before the lobby opens the minigame.
    Stored(gameId) = stored;
    OpenGame(gameId);
}

void MinigameTest::AwaitGame(const std::string& scene) {
    AwaitScene(scene);
    // Play starts in the frame after the cover lifts.
    driver->Frames();
    _coins = Coins();
}

void MinigameTest::PassGuide() {
    const Ref<GuideUI> guide = Scene::Find<GuideUI>();
    while (guide && guide->currentPage < std::ssize(guide->pages)) {
        Do("tap Next");
    }
}

int MinigameTest::Achieved(AchivementType type, AnimalType animal) {
    const auto counts = [=](const Achivement& row) {
        // The first row that counts this event for the present game and animal is the one read;
        // `at` throws when there is none.
        return row.Counts(type, ActionType::None, Game().minigameId, animal);
    };
    return GameManager::instance->GetAchivementValue(
        DataHolder::Achivements()->AvailableIds(counts).at(0));
}

void MinigameTest::PlayToResult(const std::function<void()>& bot, float seconds) {
    // `PlayUntil` asks this before each frame, which is what gives the bot its turn. The panel is
    // looked at again after the bot, whose move may have ended the game.
    const auto isOver = [&] {
        if (bot && !Game().winPanel) {
            bot();
        }
        return static_cast<bool>(Game().winPanel);
    };
    if (!PlayUntil(isOver, seconds)) {
        throw std::runtime_error("the game did not end");
    }
    EXPECT_GT(Achieved(AchivementType::Play_MiniGame), 0);
}

void MinigameTest::Replay() {
    // Checked before the tap, since `AwaitGame` starts the count afresh.
    EXPECT_EQ(Paid(), Game().bonus);
    const Ref<Minigame> finished = Minigame::instance;
    Do("tap Replay");
    // The new game's scene has the same name, so waiting for the name alone could be satisfied by
    // the finished game.
    ASSERT_TRUE(PlayUntil([&] { return !finished; }));
    AwaitGame(Scene::Name());
}

void MinigameTest::GoHome() {
    EXPECT_EQ(Paid(), Game().bonus);
    Do("tap OnHome");
    AwaitScene("House");
    // Experience from the game may bring the level-up popup.
    Do("wait 1");
    PlayUntil([&] { return !Sees("LevelUpPanel"); });
}

std::optional<int> MinigameTest::BoardScore(int gameId) {
    // A score posted in this very frame could be overtaken by the question.
    Do("wait 0.5");
    const std::string& userId = GameManager::instance->myPlayer.userId;
    // Shared with the callback, which may still come after the wait below has given up and this
    // function has been left.
    const auto board = std::make_shared<std::optional<std::vector<LeaderBoardItem>>>();
    TarnEngine::instance->GetTopLeaderBoards(userId, BoardOfGame(gameId), SortType::Descendent, 100,
                                             [board](const auto& entries) { *board = entries; });
    PlayUntil([&] { return board->has_value(); });
    // `value` throws if no answer came in time. A player without an entry in the answer gets
    // nullopt.
    for (const LeaderBoardItem& entry : board->value()) {
        if (entry.user_id == userId) {
            return entry.score;
        }
    }
    return std::nullopt;
}

}  // namespace snug
