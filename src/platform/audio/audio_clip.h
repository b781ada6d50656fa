#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace snug {

// A cheap, copyable handle to a sound or a piece of music; by default to none, which plays nothing.
// The samples of a clip made from bytes stay in memory for as long as a handle to them does; those
// of a clip loaded by path stay in their file.
class AudioClip {
public:
    AudioClip() = default;

    // By resource path, such as "Sound/Win"; none when there is no such clip. A file that is no
    // playable WAV throws a ContentError.
    static AudioClip Load(std::string_view path);
    // From the bytes of an uncompressed WAV file; none when they are anything else.
    static AudioClip FromWav(std::string bytes);

    explicit operator bool() const { return _data != nullptr; }
    bool operator==(const AudioClip& other) const;

    // In seconds.
    float Length() const;
    // What it was loaded by; empty for a clip made from bytes.
    const std::string& Path() const;
    // The whole WAV file.
    std::string Wav() const;
    // Where the samples of a clip loaded by path are; empty for a clip made from bytes.
    const std::filesystem::path& File() const;

private:
    struct Data;

    const Data& DataOrEmpty() const;

    std::shared_ptr<const Data> _data;
};

}  // namespace snug
