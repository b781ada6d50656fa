#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/roster.h"
#include "platform/gfx/sprite.h"
#include "platform/widgets/rect.h"

namespace snug {
namespace {

// A blend into a mirrored state turns at once: a scale that changes sign would pass through zero
// and show the rig edge-on, as a sliver.
float BlendScale(float from, float to, float share) {
    return from * to < 0 ? std::copysign(Lerp(std::abs(from), std::abs(to), share), to)
                         : Lerp(from, to, share);
}

PiecePose Blend(const PiecePose& from, PiecePose to, float share) {
    to.rotate -= std::remainder(to.rotate - from.rotate, 360.0f) * (1 - share);
    to.move = Lerp(from.move, to.move, share);
    to.scale = {BlendScale(from.scale.x, to.scale.x, share),
                BlendScale(from.scale.y, to.scale.y, share)};
    to.alpha = Lerp(from.alpha, to.alpha, share);
    to.tint = Lerp(from.tint, to.tint, share);
    return to;
}

// The interface is laid out in pixels. A rig keeps its units even when it is shown there.
bool IsInterface(Object& object) {
    return object.GetInParents<Rect>() && !object.Peek<Sprite>();
}

// Gives the placement to write, from the present one and what the pose makes of the rest one.
template <class Held, class T, class Posed>
T Update(Held& held, T present, Posed posed) {
    if (held.written != present) {
        held.rest = present;
    }
    return *(held.written = posed(held.rest));
}

}  // namespace

SNUG_COMPONENT(Animator, Component, SNUG_FIELDS(clips, speed, realTime, poseWhenDrawn));

void Animator::OnCreated() {
    Bind();
    Roster<Animator, Phase::Clips, &Animator::Advance>::Join(*this);
    if (poseWhenDrawn) {
        Roster<Animator, Phase::Pose, &Animator::Pose>::Join(*this);
    }
    // Another component's `OnCreated` may have chosen a state already.
    if (!clips.DefaultState().empty() && State().empty()) {
        Play(clips.DefaultState());
    }
}

void Animator::Bind() {
    // One for each piece that the clips name, kept for the animator's life.
    _pieces.reserve(_pieces.size() + clips.Pieces().size());
    for (const ClipPiece& named : clips.Pieces()) {
        Piece& piece = _pieces.emplace_back();
        piece.object = named.name == "." ? &Owner() : Owner().Find(named.name);
        if (!piece.object) {
            if (!named.isOptional) {
                Log::Error("{}: \"{}\" has no piece \"{}\"", clips.Path(), Owner().name,
                           named.name);
            }
            continue;
        }
        piece.isBound = true;
        _bound.push_back(_pieces.size() - 1);
        piece.pixelsPerUnit = IsInterface(*piece.object) ? 1 : kPixelsPerUnit;
        piece.isShownAtRest = piece.object->IsActiveSelf();
        // What its clips can show at any moment needs its pixels before it shows.
        if (named.Has(Channel::Shown)) {
            piece.object->SetRehearsedHidden(true);
        }
        if (named.Has(Channel::Alpha) || named.Has(Channel::Tint)) {
            piece.graphics = piece.object->GetAllInChildren<Graphic>();
            _tinted.push_back(_pieces.size() - 1);
        }
    }
    for (Layer& layer : _layers) {
        if (layer.state) {
            ChooseCurves(layer);
        }
    }
}

// Before the rig is bound, as when another component plays a state first, it has none.
void Animator::ChooseCurves(Layer& layer) const {
    layer.curves.clear();
    for (const ClipCurve& curve : layer.state->curves) {
        if (curve.piece < _pieces.size() && _pieces[curve.piece].isBound) {
            layer.curves.push_back(&curve);
        }
    }
    layer.isStill = IsStill(layer);
    layer.leadsOrSends = !layer.state->events.empty() || !layer.state->next.empty();
}

void Animator::Play(std::string_view state) {
    for (const Layer& layer : _layers) {
        if (layer.state && layer.state->name == state) {
            return;
        }
    }
    Replay(state);
}

void Animator::Replay(std::string_view state, float seconds) {
    if (const ClipState* found = clips.Find(state)) {
        Enter(*found, seconds);
    } else {
        Log::Error("{}: there is no state \"{}\" for \"{}\"", clips.Path(), state, Owner().name);
    }
}

void Animator::Enter(const ClipState& state, float seconds) {
    _layers.resize(std::max(_layers.size(), state.layer + 1));
    const float time = state.loop ? std::fmod(seconds, state.length) : seconds;
    Layer& layer = _layers[state.layer];
    layer.state = &state;
    layer.time = time;
    layer.sentUntil = time > 0 ? time : -1;
    ChooseCurves(layer);
    _blendLeft = _blendLength = _hasPosed ? state.blend : 0;
    _needsPose = true;
    _isResting = false;
    for (Piece& piece : _pieces) {
        piece.blendFrom = piece.pose;
    }
}

void Animator::SetBool(std::string_view parameter, bool value) {
    if (value) {
        _trueParameters.emplace(parameter);
    } else {
        _trueParameters.erase(std::string(parameter));
    }
}

const Animator::Layer* Animator::LayerAt(int layer) const {
    const auto index = static_cast<size_t>(layer);
    return index < _layers.size() && _layers[index].state ? &_layers[index] : nullptr;
}

const std::string& Animator::State(int layer) const {
    static const std::string kNone;
    return LayerAt(layer) ? LayerAt(layer)->state->name : kNone;
}

float Animator::Length(int layer) const {
    const ClipState* state = LayerAt(layer) ? LayerAt(layer)->state : nullptr;
    return state ? state->length / state->speed / (speed > 0 ? speed : 1) : 0;
}

void Animator::SetTime(float seconds, int layer) {
    if (const Layer* playing = LayerAt(layer)) {
        Enter(*playing->state, seconds);
        _blendLeft = 0;
    }
}

inline void Animator::Advance(size_t layer, float seconds) {
    Layer& playing = _layers[layer];
    const ClipState& state = *playing.state;
    const float sentBefore = playing.sentUntil;
    const float reached = playing.time + seconds * state.speed;
    // Within the first pass the floor is zero, and the time what was reached: most clips loop,
    // and the floor is a call of its own.
    const float passes = reached / state.length;
    const float time = !state.loop                ? std::clamp(reached, 0.0f, state.length)
                       : passes > 0 && passes < 1 ? reached
                                                  : reached - state.length * std::floor(passes);
    // Only the curves on the rig's own pieces move it: a state that keys none of them poses as
    // it enters, as one with no curves does.
    _needsPose |= time != playing.time && !playing.curves.empty();
    playing.time = playing.sentUntil = time;
    // As most states do, which loop and send nothing.
    if (!playing.leadsOrSends) {
        return;
    }
    Arrive(state, sentBefore, reached, time);
}

void Animator::Arrive(const ClipState& state, float sentBefore, float reached, float time) {
    if (!state.loop && reached >= state.length && !state.next.empty()) {
        Replay(state.next);
    }
    if (state.events.empty()) {
        return;
    }
    // Last, since a receiver may play something else.
    SendEvents(state, sentBefore, reached);
    if (state.loop && reached >= state.length) {
        SendEvents(state, -1, time);
    }
}

void Animator::Advance() {
    // Most of a crowded house's rigs and items stand in states that move nothing of theirs.
    if (_isResting) {
        return;
    }
    const float seconds = realTime ? Time::RealDelta() : Time::Delta();
    if (_blendLeft != 0) {
        _needsPose |= _blendLeft > 0;
        _blendLeft -= std::min(_blendLeft, seconds);
    }
    // By index, since a state that is left may add a layer.
    for (size_t layer = 0; layer < _layers.size(); ++layer) {
        if (_layers[layer].state) {
            if (!_layers[layer].state->exits.empty()) {
                FollowParameters(layer);
            }
            Advance(layer, seconds * speed);
        }
    }
    if (!poseWhenDrawn) {
        Pose();
    }
    _isResting = IsAtRest();
}

bool Animator::IsStill(const Layer& layer) {
    const ClipState* state = layer.state;
    return !state || (layer.curves.empty() && state->events.empty() && state->exits.empty() &&
                      (state->loop || state->next.empty()));
}

// Any pose that is due has been made by now, or is made as the rig is drawn.
bool Animator::IsAtRest() const {
    return _blendLeft == 0 && std::ranges::all_of(_layers, &Layer::isStill);
}

bool Animator::RestsOnlyWhenAtRest() const {
    return !_isResting || (_blendLeft == 0 && std::ranges::all_of(_layers, IsStill));
}

void Animator::FollowParameters(size_t layer) {
    for (const ClipState::Exit& exit : _layers[layer].state->exits) {
        if (_trueParameters.contains(exit.parameter) == exit.value) {
            Play(exit.state);
            return;
        }
    }
}

void Animator::SendEvents(const ClipState& state, float from, float to) {
    for (const ClipState::Event& event : state.events) {
        if (event.at > from && event.at <= to) {
            Owner().SendUpwards(event.message, event.argument);
        }
    }
}

void Animator::Pose() {
    if (!std::exchange(_needsPose, false)) {
        return;
    }
    _hasPosed = true;
    const float share = _blendLeft > 0 ? 1 - glm::smoothstep(0.0f, _blendLength, _blendLeft) : 1;
    // Out of a blend, the curves write straight into the pieces' poses.
    const bool isBlending = share < 1;
    if (isBlending) {
        _sampled.resize(_pieces.size());
    }
    // The pieces that a rig lacks are left out: nothing shows their poses. Many share a file of
    // small motions that each names only a few of.
    for (const size_t i : _bound) {
        (isBlending ? _sampled[i] : _pieces[i].pose) = {.shown = _pieces[i].isShownAtRest};
    }
    for (const Layer& layer : _layers) {
        for (const ClipCurve* curve : layer.curves) {
            curve->Sample(layer.time,
                          isBlending ? _sampled[curve->piece] : _pieces[curve->piece].pose);
        }
    }
    const std::vector<ClipPiece>& named = clips.Pieces();
    for (const size_t i : _bound) {
        Piece& piece = _pieces[i];
        if (isBlending) {
            piece.pose = Blend(piece.blendFrom, _sampled[i], share);
        }
        if (piece.object) {
            Place(piece, named[i]);
        }
    }
    Tint();
}

bool Animator::IsPosedAsNow() const {
    static const std::vector<ClipCurve> kNoCurves;
    if (_needsPose || _blendLeft > 0) {
        return true;
    }
    std::vector<PiecePose> sampled(_pieces.size());
    for (const size_t i : _bound) {
        sampled[i] = {.shown = _pieces[i].isShownAtRest};
    }
    for (const Layer& layer : _layers) {
        for (const ClipCurve& curve : layer.state ? layer.state->curves : kNoCurves) {
            if (curve.piece < sampled.size()) {
                curve.Sample(layer.time, sampled[curve.piece]);
            }
        }
    }
    return std::ranges::all_of(_bound, [&](size_t i) {
        const PiecePose& posed = _pieces[i].pose;
        const PiecePose& due = sampled[i];
        return posed.rotate == due.rotate && posed.move == due.move && posed.scale == due.scale &&
               posed.alpha == due.alpha && posed.tint == due.tint && posed.shown == due.shown;
    });
}

void Animator::Place(Piece& piece, const ClipPiece& channels) {
    Object& object = *piece.object;
    const PiecePose& pose = piece.pose;
    if (channels.Has(Channel::Move)) {
        const Vec2 offset = Vec2(pose.move.x, -pose.move.y) / piece.pixelsPerUnit;
        object.SetLocalPosition(Update(piece.position, Vec2(object.LocalPosition()),
                                       [&](Vec2 rest) { return rest + offset; }));
    }
    if (channels.Has(Channel::Rotate)) {
        object.SetLocalRotation(Update(piece.rotation, object.LocalRotation(),
                                       [&](float rest) { return rest - pose.rotate; }));
    }
    if (channels.Has(Channel::Scale)) {
        object.SetLocalScale(
            Update(piece.scale, object.LocalScale(), [&](Vec2 rest) { return rest * pose.scale; }));
    }
    if (channels.Has(Channel::Shown)) {
        object.SetActive(pose.shown);
    }
}

// In two passes, since a graphic may lie below several tinted pieces.
void Animator::Tint() {
    for (const bool isReset : {true, false}) {
        for (const size_t index : _tinted) {
            const Piece& piece = _pieces[index];
            const Vec3 tint = piece.pose.tint;
            const Color color{tint.x, tint.y, tint.z, piece.pose.alpha};
            for (const Ref<Graphic>& graphic : piece.graphics) {
                if (graphic) {
                    graphic->tint = isReset ? Color() : graphic->tint * color;
                }
            }
        }
    }
}

}  // namespace snug
