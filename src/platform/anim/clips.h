#pragma once

#include <array>
#include <memory>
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
    std::vector<Key> keys;

    void Sample(float time, PiecePose& pose) const;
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
