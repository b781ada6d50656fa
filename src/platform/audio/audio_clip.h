#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct SDL_RWops;

namespace snug {

// A cheap, copyable handle to a sound or a piece of music; by default to none, which plays nothing.
// What it plays is fixed when it is made, and no call reads a file after that. A short clip holds
// its samples, decoded once into the speaker's format, in memory. A long one, which is music, is
// streamed: it holds its file open from loading on, and the speaker reads that as it plays, on the
// sound device's thread. A clip loaded by path stays for the run; one made from bytes, for as long
// as a handle to it does.
class AudioClip {
public:
    // The speaker's format, and that of every clip held in memory: 16-bit samples, two sides.
    static constexpr int kSampleRate = 44100;
    static constexpr int kSides = 2;

    AudioClip() = default;

    // By resource path, such as "Sound/Win"; none when there is no such clip. The run loads each
    // clip once, and hands out the same one for that path from then on. A file that is no
    // playable WAV throws a ContentError.
    static AudioClip Load(std::string_view path);
    // From the bytes of an uncompressed WAV file, which it decodes and need not keep; none when
    // they are anything else.
    static AudioClip FromWav(std::string_view bytes);

    explicit operator bool() const { return _data != nullptr; }
    // The same samples; a streamed clip is the same only as itself.
    bool operator==(const AudioClip& other) const;

    // In seconds.
    float Length() const;
    // What it was loaded by; empty for a clip made from bytes.
    const std::string& Path() const;

    bool IsStreamed() const;
    // Those of a clip in memory, in the speaker's format; empty for a streamed one.
    std::span<const std::uint8_t> Samples() const;
    // A streamed clip's file, at its start, for the speaker. Null, with an error logged, when the
    // file has changed size since it was loaded, and always for a clip in memory.
    SDL_RWops* StreamFromStart() const;

private:
    struct Data;

    const Data& DataOrEmpty() const;

    std::shared_ptr<const Data> _data;
};

}  // namespace snug
