/*
 * Turns clip files into states that an animator can play, and samples their curves into poses.
 * `Clips::Load` has `ClipReader` read a path once and keeps the result in a service; each state's
 * JSON is first merged with what it extends or is like, then its keys are padded, given slopes and
 * packed into one run of floats. In play, `Sample` finds the keys around a time and writes one
 * channel of a pose. States end up sorted by name, which `Find` needs, and curves refer to pieces
 * by index, so pieces must keep their order.
 */
#include "platform/anim/clips.h"

#include <algorithm>
#include <map>

#include "platform/core/fields.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

using Key = ClipCurve::Key;

// Bounds both `extends` and `like`, where a circle would otherwise recurse without end.
constexpr int kMostNesting = 16;

// An unknown name throws, so a misspelt setting stops the load and is not passed over.
template <class T>
T Choose(std::initializer_list<std::pair<std::string_view, T>> choices, std::string_view name) {
    for (const auto& [choice, value] : choices) {
        if (choice == name) {
            return value;
        }
    }
    throw JsonError("\"" + std::string(name) + "\" is not known here");
}

// The base is read first and the file merged onto it, through as many bases as the nesting limit
// allows.
Json ReadExtended(const std::string& path, int depth = 0) {
    if (depth > kMostNesting) {
        throw JsonError("it extends itself");
    }
    Json file = Resources::ReadJson(path);
    if (const Json* base = file.Find("extends")) {
        Json merged = ReadExtended(base->AsString(), depth + 1);
        merged.Merge(file);
        return merged;
    }
    return file;
}

// Looks the model up among the states left after `extends` was merged, so a state can be like one
// that only a base file has.
Json WithLikeness(const Json& states, const Json& state, int depth = 0) {
    const Json* like = state.Find("like");
    if (!like) {
        return state;
    }
    if (depth > kMostNesting || !states.Find(like->AsString())) {
        throw JsonError("it cannot be like " + like->AsString());
    }
    Json merged = WithLikeness(states, states[like->AsString()], depth + 1);
    merged.Merge(state);
    return merged;
}

// One number stands for all parts of the value.
Vec3 ReadValue(const Json::Array& parts, size_t first) {
    // `first` is where the value starts: 0 for a constant, 1 in a key, whose part 0 is its time.
    if (parts.size() <= first) {
        throw JsonError("a key has no value");
    }
    const Json& value = parts[first];
    if (value.IsString()) {
        const Color color = ReadColor(value);
        return {color.r, color.g, color.b};
    }
    const float x = value.IsBool() ? static_cast<float>(value.AsBool()) : value.AsFloat();
    // With `first` at 1, [0, 2] gives (2, 2, 2) and [0, 3, 4] gives (3, 4, 3).
    return {x, parts.size() > first + 1 ? parts[first + 1].AsFloat() : x, x};
}

std::vector<Key> ReadKeys(const Json& channel) {
    // Without a list of keys the channel is a constant, be it 5 or [3, 4], and becomes a single
    // key at time 0.
    if (!channel[0].IsArray()) {
        return {{0, ReadValue(channel.IsArray() ? channel.AsArray() : Json::Array{channel}, 0)}};
    }
    std::vector<Key> keys;
    for (const Json& key : channel.AsArray()) {
        keys.push_back({key[0].AsFloat(), ReadValue(key.AsArray(), 1)});
    }
    // `ValueAt` bisects by time, so order matters. Equal times pass and make a jump: with keys at
    // 0, 1, 1 and 2, the value at 1 is already that of the third key.
    if (!std::ranges::is_sorted(keys, {}, &Key::time)) {
        throw JsonError("keys are out of order");
    }
    return keys;
}

// The harmonic mean of the slopes on both sides, flat at a turn: such a curve never overshoots.
Vec3 SlopeBetween(const Key& before, const Key& key, const Key& after) {
    Vec3 slope(0);
    // Keys that share a time would divide by zero below; the curve is flat at such a jump.
    if (before.time >= key.time || key.time >= after.time) {
        return slope;
    }
    const Vec3 in = (key.value - before.value) / (key.time - before.time);
    const Vec3 out = (after.value - key.value) / (after.time - key.time);
    for (int i = 0; i < 3; ++i) {
        // Slopes of 1 and 3 give 2 * 3 / 4 = 1.5, nearer the gentler one. Opposite signs, or a
        // flat side, give 0, which also keeps the divisor from being zero.
        slope[i] = in[i] * out[i] > 0 ? 2 * in[i] * out[i] / (in[i] + out[i]) : 0;
    }
    return slope;
}

// Adds the neighbours that a looping curve needs and then works out slopes, so `state` must
// already have its final `loop` and `length`.
void Finish(std::vector<Key>& keys, const ClipState& state) {
    if (state.loop && keys.size() > 1) {
        // The keys that border this pass in the passes before and after it.
        const bool isClosed = keys.back().time - keys.front().time >= state.length - 1e-4f;
        // A closed curve's last key doubles as the first of the next pass, so that one is skipped.
        // At length 2, closed keys 0, 1, 2 become -1, 0, 1, 2, 3, 4, and open keys 0, 1 become -1,
        // 0, 1, 2, 3.
        Key before = keys[keys.size() - (isClosed ? 2 : 1)];
        Key after = keys[isClosed ? 1 : 0];
        // Needed only to give `after` a slope. Two closed keys have no third, so the last is used
        // again.
        Key beyond = keys[std::min<size_t>(isClosed ? 2 : 1, keys.size() - 1)];
        before.time -= state.length;
        after.time += state.length;
        beyond.time += state.length;
        keys.insert(keys.begin(), before);
        keys.insert(keys.end(), {after, beyond});
    }
    // The outermost keys have a neighbour on one side only, and their slopes are left alone.
    for (size_t i = 1; i + 1 < keys.size(); ++i) {
        keys[i].slope = SlopeBetween(keys[i - 1], keys[i], keys[i + 1]);
    }
}

// Does all its reading in the constructor; `file` is complete once that returns. Its piece list
// grows as states, and then the optional names, mention pieces.
class ClipReader {
public:
    Clips::File file;

    explicit ClipReader(const std::string& path) {
        file.path = path + ".json";
        const Json json = ReadExtended(path);
        for (const auto& [name, state] : json["states"].AsObject()) {
            try {
                file.states.push_back(ReadState(name, WithLikeness(json["states"], state)));
            } catch (const JsonError& error) {
                // Puts the state's name before the message; `Load` adds the file's path.
                throw JsonError(name + ": " + error.what());
            }
        }
        std::ranges::sort(file.states, {}, &ClipState::name);
        if (const Json* optional = json.Find("optional")) {
            for (const Json& name : optional->AsArray()) {
                // An optional name that no state uses is added as a piece too.
                file.pieces[PieceIndex(name.AsString())].isOptional = true;
            }
        }
        if (const Json* state = json.Find("default")) {
            file.defaultState = state->AsString();
        }
        // Kept for the run, so without the room that growing them left over.
        file.states.shrink_to_fit();
        file.pieces.shrink_to_fit();
    }

private:
    // All settings are read before any curve is added, since `Finish` uses the loop and length,
    // whatever their order in the file.
    ClipState ReadState(const std::string& name, const Json& json) {
        ClipState state{.name = name};
        for (const auto& [key, value] : json.AsObject()) {
            ReadSetting(state, key, value);
        }
        // Checked before the curves are made; playback also divides by both numbers.
        if (state.length <= 0 || state.speed <= 0) {
            throw JsonError("its length and speed must be above zero");
        }
        // Before the tracks, whose `shown` keys then have the last word.
        for (const bool isShown : {false, true}) {
            // `hide` goes first, so a piece in both lists is shown: curves are sampled in order
            // and a later one overwrites an earlier one.
            const Json& names = json[isShown ? "show" : "hide"];
            for (size_t i = 0; i < names.Size(); ++i) {
                AddCurve(state, names[i].AsString(), Channel::Shown, isShown);
            }
        }
        if (const Json* tracks = json.Find("tracks")) {
            for (const auto& [piece, track] : tracks->AsObject()) {
                ReadTrack(state, piece, track);
            }
        }
        state.curves.shrink_to_fit();
        state.events.shrink_to_fit();
        state.exits.shrink_to_fit();
        return state;
    }

    // Keys that `ReadState` and `WithLikeness` handle are passed over; one that nobody knows
    // throws in `Choose`.
    static void ReadSetting(ClipState& state, const std::string& key, const Json& value) {
        if (key == "loop") {
            state.loop = value.AsBool();
        } else if (key == "next") {
            state.next = value.AsString();
        } else if (key == "layer") {
            // The animator grows its layers to fit this index, so it is held to 0 to 7: -1 becomes
            // 0 and 12 becomes 7.
            state.layer = static_cast<size_t>(std::clamp(value.AsInt(), 0, 7));
        } else if (key == "events") {
            for (const Json& event : value.AsArray()) {
                state.events.push_back({event["at"].AsFloat(), event["send"].AsString(),
                                        ReadArgument(event["argument"])});
            }
        } else if (key == "when") {
            for (const auto& [parameter, target] : value.AsObject()) {
                // "!moving" is kept as "moving" with the value false, an exit taken while that
                // parameter is not set. `substr` skips one character or none.
                const bool isNegated = parameter.starts_with('!');
                state.exits.push_back({parameter.substr(isNegated), !isNegated, target.AsString()});
            }
        } else if (key != "like" && key != "show" && key != "hide" && key != "tracks") {
            *Choose<float*>(
                {{"length", &state.length}, {"speed", &state.speed}, {"blend", &state.blend}},
                key) = value.AsFloat();
        }
    }

    void ReadTrack(ClipState& state, const std::string& piece, const Json& track) {
        using Ease = ClipCurve::Ease;
        // Looked up ahead of the loop, as it applies to the whole track wherever it stands in it.
        const Ease ease =
            Choose<Ease>({{"Smooth", Ease::Smooth}, {"Linear", Ease::Linear}, {"Step", Ease::Step}},
                         track.Find("ease") ? track["ease"].AsString() : "Smooth");
        for (const auto& [name, keys] : track.AsObject()) {
            if (name == "ease") {
                continue;
            }
            using enum Channel;
            const Channel channel = Choose<Channel>({{"rotate", Rotate},
                                                     {"move", Move},
                                                     {"scale", Scale},
                                                     {"alpha", Alpha},
                                                     {"tint", Tint},
                                                     {"shown", Shown}},
                                                    name);
            // A flag cannot be eased: between 0 and 1 it would flip partway to the next key
            // instead of on it.
            AddCurve(state, piece, channel, keys, channel == Shown ? Ease::Step : ease);
        }
    }

    // The channel and ease must be set before `SetKeys`, which chooses the layout of the floats by
    // them.
    void AddCurve(ClipState& state, const std::string& piece, Channel channel, const Json& keys,
                  ClipCurve::Ease ease = ClipCurve::Ease::Smooth) {
        ClipCurve& curve = state.curves.emplace_back();
        curve.piece = PieceIndex(piece);
        curve.channel = channel;
        curve.ease = ease;
        std::vector<Key> read = ReadKeys(keys);
        Finish(read, state);
        curve.SetKeys(read);
        // Gathered over all states, so the animator knows which placements of the piece its clips
        // can ever change.
        file.pieces[curve.piece].channels |= 1u << static_cast<int>(channel);
    }

    // Pieces are only ever appended, so an index given out stays right. The animator builds its
    // own pieces in this same order.
    size_t PieceIndex(const std::string& name) {
        const auto index = static_cast<size_t>(
            std::ranges::find(file.pieces, name, &ClipPiece::name) - file.pieces.begin());
        if (index == file.pieces.size()) {
            file.pieces.push_back({.name = name});
        }
        return index;
    }
};

struct ClipLibrary {
    std::map<std::string, Clips, std::less<>> loaded;
};

// Holds the first value before the first key and the last value after the last. The curve must
// have at least one key.
Vec3 ValueAt(const ClipCurve& curve, float time) {
    // The first key after `time`.
    std::size_t first = 0;
    // With keys at 0, 1 and 2, time 1 ends with `first` at 2, so a key's own time belongs to the
    // span it starts.
    for (std::size_t last = curve.KeyCount(); first < last;) {
        const std::size_t middle = first + (last - first) / 2;
        if (time < curve.TimeAt(middle)) {
            last = middle;
        } else {
            first = middle + 1;
        }
    }
    if (first == 0) {
        return curve.KeyAt(0).value;
    }
    const Key from = curve.KeyAt(first - 1);
    if (first == curve.KeyCount() || curve.ease == ClipCurve::Ease::Step) {
        return from.value;
    }
    const Key after = curve.KeyAt(first);
    // Above zero even where keys share a time, since `from` is at or before `time` and `after` is
    // beyond it.
    const float span = after.time - from.time;
    const float t = (time - from.time) / span;
    if (curve.ease == ClipCurve::Ease::Linear) {
        return Lerp(from.value, after.value, t);
    }
    // A cubic Hermite curve. From 0 to 10 with flat ends, t = 0.25 gives 1.5625; with both slopes
    // at 10 over a span of 1, the second term adds 0.9375 and makes it 2.5, a straight line.
    return Lerp(from.value, after.value, t * t * (3 - 2 * t)) +
           (from.slope * (1 - t) - after.slope * t) * (span * t * (1 - t));
}

// How many parts of a value the channel's pose reads.
std::uint8_t PartsOf(Channel channel) {
    switch (channel) {
        case Channel::Move:
        case Channel::Scale:
            return 2;
        case Channel::Tint:
            return 3;
        default:
            return 1;
    }
}

}  // namespace

// Each key is its time, its value's parts and, for `Smooth` alone, as many slope parts. A smooth
// move takes 1 + 2 * 2 = 5 floats, a linear tint 1 + 3 = 4.
void ClipCurve::SetKeys(std::span<const Key> keys) {
    _parts = PartsOf(channel);
    const bool hasSlopes = ease == Ease::Smooth;
    _stride = static_cast<std::uint8_t>(1 + _parts * (hasSlopes ? 2 : 1));
    _count = static_cast<std::uint32_t>(keys.size());
    _floats.clear();
    _floats.reserve(keys.size() * _stride);
    for (const Key& key : keys) {
        _floats.push_back(key.time);
        for (int part = 0; part < _parts; ++part) {
            _floats.push_back(key.value[part]);
        }
        for (int part = 0; hasSlopes && part < _parts; ++part) {
            _floats.push_back(key.slope[part]);
        }
    }
}

// Undoes the packing of `SetKeys`: key 2 of a smooth move has its time at float 10, its value at
// 11 and 12, its slope at 13 and 14. `index` must be below the key count.
ClipCurve::Key ClipCurve::KeyAt(std::size_t index) const {
    const float* kept = &_floats[index * _stride];
    Key key{.time = kept[0]};
    for (int part = 0; part < _parts; ++part) {
        key.value[part] = kept[1 + part];
    }
    if (_stride > 1 + _parts) {
        for (int part = 0; part < _parts; ++part) {
            key.slope[part] = kept[1 + _parts + part];
        }
    }
    return key;
}

// Touches one channel and leaves the rest of the pose, so curves of several layers can fill the
// same pose in turn.
void ClipCurve::Sample(float time, PiecePose& pose) const {
    const Vec3 value = ValueAt(*this, time);
    switch (channel) {
        case Channel::Rotate:
            pose.rotate = value.x;
            break;
        case Channel::Move:
            pose.move = value;
            break;
        case Channel::Scale:
            pose.scale = value;
            break;
        case Channel::Alpha:
            pose.alpha = value.x;
            break;
        case Channel::Tint:
            pose.tint = value;
            break;
        case Channel::Shown:
            pose.shown = value.x > 0.5f;
            break;
    }
}

Clips Clips::Load(std::string_view path) {
    // The entry is made before the read. Its file is set only when reading succeeds, so a failure
    // leaves it as it was.
    Clips& clips = Runtime::Service<ClipLibrary>().loaded[std::string(path)];
    try {
        if (!clips) {
            clips._file = std::make_shared<File>(ClipReader(std::string(path)).file);
        }
    } catch (const JsonError& error) {
        throw ContentError(std::string(path) + ".json", error.what());
    }
    return clips;
}

// The pointer leads into the loaded file, so it is good only while some `Clips` still holds that
// file.
const ClipState* Clips::Find(std::string_view state) const {
    const auto found = std::ranges::lower_bound(States(), state, std::less<>(), &ClipState::name);
    return found != States().end() && found->name == state ? &*found : nullptr;
}

const Clips::File& Clips::Contents() const {
    // Stands in where nothing was loaded, so callers need no null check; its path is worded to
    // read well in the animator's log lines.
    static const File kEmpty{.path = "an animator without clips"};
    return _file ? *_file : kEmpty;
}

}  // namespace snug
