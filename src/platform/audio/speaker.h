#pragma once

#include <array>
#include <optional>

#include "platform/audio/audio_clip.h"

struct Mix_Chunk;

namespace snug {

// The run's sound device, as a service that lends its channels to playbacks. In a headless run, or
// with no device, it has none to lend.
class Speaker {
public:
    Speaker();
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // Starts a clip on a channel, which is the caller's until `Release`. None when it cannot sound.
    std::optional<int> Start(const AudioClip& clip, bool loop, float volume);
    // Ends whatever still sounds there with a quick fade.
    void Release(int channel);

    // False once the clip has played to its end.
    bool IsSounding(int channel) const;
    void SetVolume(int channel, float volume);
    void SetPaused(int channel, bool isPaused);

private:
    static constexpr int kChannels = 32;

    struct Channel {
        // Kept after the release, for the fade.
        Mix_Chunk* samples = nullptr;
        bool isLent = false;
    };

    std::optional<int> FreeChannel() const;

    bool _isOpen = false;
    std::array<Channel, kChannels> _channels;
};

}  // namespace snug
