#pragma once

#include <vector>

#include "minigames/framework/looping_background.h"
#include "minigames/framework/minigame.h"
#include "platform/audio/audio_clip.h"

namespace snug {

class Animator;

// The column jump, a score game: each tap lifts a falling flier, while pairs of columns come at it
// from the right. Passing a pair earns coins, which are the score.
class Minigame5 final : public Minigame {
public:
    // It has a Body.
    Ref<Object> playerObject;
    Ref<Animator> animator;
    std::vector<Skyleap::Types::LoopingBackground> loopingBackground;
    // Two of each. An upper one has a kinematic Body, by which its pair scrolls.
    std::vector<Template> topColumn;
    std::vector<Template> downColumn;
    // From pair to pair, and the height of an upper column.
    Range columnGapRange{3, 7};
    Range columnHeightRange{-4, 0};
    float deathLineHeight = -10;
    // Of a jump.
    float force = 100;
    // Units a second: when cruising, and now.
    float speedRate = 1;
    float speed = 1;
    Template fallEffect;
    // The first is for passing a pair.
    std::vector<AudioClip> sounds;
    // The flier comes in on a glide, and does not fall before the first tap or this many seconds,
    // which must end before the first pair arrives. The hint asks for that tap.
    float glideSeconds = 0;
    Ref<Object> glideHint;
    // The next pair to pass.
    Ref<Object> scoreColumn;
    // The splash has been shown.
    bool isDead = false;
    // Pairs made so far.
    int count = 0;
    // The upper columns from left to right. Each carries its lower one.
    std::vector<Ref<Object>> columns;

    void OnStarted() override;
    void OnPhysicsStep() override;
    void StartGame() override;
    void EndGame() override;
    void OnJump();
    void createColumn();
    void NextColumn();

private:
    void EndGlide();
    void Fly();
    Routine Ending();
    bool HasFallen() const { return playerObject->Position().y < deathLineHeight; }

    // The flier's, kept through the glide.
    float _gravityScale = 1;
};

// On a column: touching it ends the game.
class JumpObject final : public Component {
public:
    void OnContactBegin(Collider& other) override;
};

}  // namespace snug
