#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/clips.h"
#include "platform/core/object.h"

namespace snug {

// Plays the states of a clip file (docs/content.md) on the objects below it. A disabled animator
// holds its pose. Asking for a state that the file lacks logs an error.
class Animator : public Component {
public:
    Clips clips;
    // The playback rate.
    float speed = 1;
    // Goes on while the game's time is stopped, as the interface does.
    bool realTime = false;
    // For a rig whose pieces no rule looks at: they are moved only when a picture is drawn.
    bool poseWhenDrawn = false;

    void OnCreated() override;

    // Does nothing when that state is the current one of its layer, even if it has run out.
    void Play(std::string_view state);
    // Starts the state again whatever is playing, `seconds` into it.
    void Replay(std::string_view state, float seconds = 0);
    bool HasState(std::string_view state) const { return clips.Find(state) != nullptr; }
    void SetBool(std::string_view parameter, bool value);

    // The current state's name, or "".
    const std::string& State(int layer = 0) const;
    // How long one pass of the current state takes at the present rate.
    float Length(int layer = 0) const;
    // Jumps within the current state, with no blending.
    void SetTime(float seconds, int layer = 0);
    // Puts the pieces where the current states have them, now.
    void Pose();
    // Whether the pieces' poses are those that every curve of the current states gives at their
    // times, or else a pose is due, or a blend is under way. For checks.
    bool IsPosedAsNow() const;
    // Whether it skips its frames only while it is at rest, when nothing that its time could
    // change is seen. For checks.
    bool RestsOnlyWhenAtRest() const;

private:
    struct Layer {
        const ClipState* state = nullptr;
        float time = 0;
        // Events up to here have been sent; below zero at the start.
        float sentUntil = 0;
        // Those of the state's curves that key pieces of this rig.
        std::vector<const ClipCurve*> curves;
        // What `IsStill` found as the state was entered, and whether the state sends events or
        // leads to another.
        bool isStill = true;
        bool leadsOrSends = false;
    };

    // A piece's rest placement follows any change that is not the animator's own.
    template <class T>
    struct Held {
        T rest{};
        std::optional<T> written;
    };

    struct Piece {
        Ref<Object> object;
        std::vector<Ref<Graphic>> graphics;
        Held<Vec2> position;
        Held<float> rotation;
        Held<Vec2> scale;
        float pixelsPerUnit = kPixelsPerUnit;
        // Found in the rig when the animator was made.
        bool isBound = false;
        bool isShownAtRest = true;
        PiecePose pose;
        PiecePose blendFrom;
    };

    void Advance();
    void Advance(size_t layer, float seconds);
    // Plays the next state once this one has ended, and sends the events passed on the way.
    void Arrive(const ClipState& state, float sentBefore, float reached, float time);
    // The layer's state keys none of the rig's pieces, sends no events, follows no parameters,
    // and loops or leads nowhere. With no blend under way and every layer still, the animator is
    // at rest: its time shows in nothing until a state is entered, and a frame need not keep it.
    static bool IsStill(const Layer& layer);
    bool IsAtRest() const;
    void SendEvents(const ClipState& state, float from, float to);
    void Enter(const ClipState& state, float seconds);
    void FollowParameters(size_t layer);
    void Bind();
    void ChooseCurves(Layer& layer) const;
    static void Place(Piece& piece, const ClipPiece& channels);
    void Tint();
    const Layer* LayerAt(int layer) const;

    std::vector<Layer> _layers;
    std::vector<Piece> _pieces;
    // Those of the pieces that were found in the rig.
    std::vector<size_t> _bound;
    // Those of the pieces that have graphics to tint.
    std::vector<size_t> _tinted;
    // What the curves give during a blend, before it is mixed with where the pieces were.
    std::vector<PiecePose> _sampled;
    std::set<std::string, std::less<>> _trueParameters;
    float _blendLength = 0;
    float _blendLeft = 0;
    bool _hasPosed = false;
    bool _needsPose = false;
    // Found at rest by the last frame's advance, and no state entered since.
    bool _isResting = false;
};

}  // namespace snug
