#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace snug {

enum class Channel { Rotate, Move, Scale, Alpha, Tint, Shown };

// How far one piece is from rest: degrees clockwise, and px with y down.
struct PiecePose {
    float rotate = 0;
    Vec2 move{0};
    Vec2 scale{1};
    float alpha = 1;
    Vec3 tint{1};
    bool shown = true;
};

// The keys of one channel of one piece.
struct ClipCurve {
    enum class Ease { Smooth, Linear, Step };
    struct Key {
        float time = 0;
        Vec3 value{0};
        Vec3 slope{0};
    };

    size_t piece = 0;
    Channel channel = Channel::Rotate;
    Ease ease = Ease::Smooth;

    // Takes the keys for the channel and ease that are set, keeping of each only what the
    // channel's pose reads: one part of the value for a turn, two for a move, three for a tint,
    // and the slopes only where the ease passes through them.
    void SetKeys(std::span<const Key> keys);
    std::size_t KeyCount() const { return _count; }
    float TimeAt(std::size_t index) const { return _floats[index * _stride]; }
    // As it was set, but for the parts that the channel does not read, which are naught.
    Key KeyAt(std::size_t index) const;
    void Sample(float time, PiecePose& pose) const;

private:
    // The keys one after another, each its time, then its value's parts, then its slope's.
    std::vector<float> _floats;
    std::uint32_t _count = 0;
    std::uint8_t _parts = 3;
    std::uint8_t _stride = 7;
};

struct ClipState {
    struct Event {
        float at = 0;
        std::string message;
        MessageArgument argument;
    };
    struct Exit {
        std::string parameter;
        bool value = true;
        std::string state;
    };

    std::string name;
    std::string next;
    float length = 1;
    float speed = 1;
    float blend = 0.12f;
    size_t layer = 0;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<Event> events;
    std::vector<Exit> exits;
};

// An object that the clips name, and the channels that any state keys on it.
struct ClipPiece {
    std::string name;
    bool isOptional = false;
    unsigned channels = 0;

    bool Has(Channel channel) const { return channels >> static_cast<int>(channel) & 1; }
};

// A handle to one clip file, which is read once in a run.
class Clips {
public:
    // Throws ContentError for a file that is missing or malformed.
    static Clips Load(std::string_view path);

    explicit operator bool() const { return _file != nullptr; }

    const ClipState* Find(std::string_view state) const;
    const std::string& Path() const { return Contents().path; }
    const std::string& DefaultState() const { return Contents().defaultState; }
    const std::vector<ClipState>& States() const { return Contents().states; }
    const std::vector<ClipPiece>& Pieces() const { return Contents().pieces; }

    struct File {
        std::string path;
        std::string defaultState;
        // Sorted by name.
        std::vector<ClipState> states;
        std::vector<ClipPiece> pieces;
    };

private:
    const File& Contents() const;

    std::shared_ptr<const File> _file;
};

}  // namespace snug
