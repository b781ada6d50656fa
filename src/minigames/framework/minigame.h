#pragma once

#include <utility>

#include "platform/core/enum.h"
#include "platform/core/object.h"
#include "platform/core/template.h"

namespace snug {

class GuideUI;
class Text;
class WinPanel;

// It only moves forward; a new game is a new scene.
SNUG_ENUM(GameState, Prepare, Ready, Run, End);

// The controller of a minigame's scene, which its actors reach through `instance`: what the six
// games share. A level game stores the levels won, and a score game the best score.
class Minigame : public Component {
public:
    static inline Ref<Minigame> instance;

    // From the start on, what the player has stored for this game.
    int gameLevel = 1;
    // Lives or targets: at the start of play, and now.
    int maxLive = 0;
    int live = 0;
    // Seconds of play, which each game counts itself, and a level game's limit.
    float time = 0;
    float maxTime = 0;
    Template endGamePrefab = Template::Load("Prefabs/Minigames/WinPanel");
    // The play bounds. The first is the view's width when the controller was created.
    Range boundX;
    Range boundY;
    int zIndex = 0;
    int minigameId = 0;
    Template coinPrefab = Template::Load("Prefabs/Effects/Coin");
    GameState state = GameState::Ready;
    Ref<Text> coinText;
    Ref<WinPanel> winPanel;
    // The coins earned so far: what the counter shows and the result pays. Only `Earn` adds to it
    // in play.
    int bonus = 1;
    // The first play's guide, which extends "Prefabs/Minigames/Guide".
    Template guideUIPrefab;
    Ref<GuideUI> guildUI;

    // Overrides run these three first.
    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;

    // From Ready to Run. The guide calls it after its last page.
    virtual void StartGame() {}
    virtual void UpdateLive() {}
    // Ends play as a score game whose score is the coins earned.
    virtual void EndGame();
    // Each shows the result, pays, and stores and posts any progress: of a level game, and of a
    // score game. Only the first call counts.
    void OnEndGame(bool isWin);
    void OnEndGame(int score);

    // Every coin that the game earns comes through here, and none once the result is out: a
    // balloon that bursts after the end would have raised the counter above what was paid.
    void Earn(int coins);

    void OnGuildPanel();
    void OnHome();
    void OnSetting();

    bool IsPlaying() const { return state == GameState::Run; }
    // The edges are outside.
    bool IsInBound(Vec2 pos) const;
    static Vec3 GetPointInBound();
    // 1, then 2, and so on.
    int GetZindex() { return ++zIndex; }
    // Floats an amount up from `pos`, riding on `item` if there is one. It adds nothing to `bonus`.
    void SpawnCoin(Vec3 pos, int value, Object* item = nullptr);

protected:
    // How a game's `OnStarted` ends: with the guide if nothing is stored yet, else with play, as
    // soon as the scene can be seen.
    void StartOrGuide();
    // For `StartGame` and `EndGame`: each moves the state on, and is false if it had got there.
    bool EnterRun();
    bool EnterEnd() { return std::exchange(state, GameState::End) != GameState::End; }

private:
    Routine StartOnceSeen();
    void StoreProgress(int value);
    void ShowResult(bool isWin);

    bool _hasResult = false;
};

}  // namespace snug
