#pragma once

#include <array>
#include <optional>

#include "platform/audio/audio_clip.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace snug {

// The run's sound device, as a service that lends its channels to playbacks. In a headless run, or
// with no device, it has none to lend. A clip in memory sounds on a channel of its own, straight
// from the clip's samples, which the channel holds until it is next lent. Streamed clips share one
// stream, on the device's thread: starting one ends the one before, whose channel then reads as
// silent. All calls are the main thread's.
class Speaker {
public:
    Speaker();
    ~Speaker();
    Speaker(const Speaker&) = delete;

    // Opens the mixer's library, which the first speaker of a run with sound would otherwise open
    // in its frame. For any thread; a speaker made meanwhile waits for it. Throws where it cannot.
    static void OpenLibraryAhead();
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
        // Kept after the release, for the fade, with the clip whose samples it plays.
        Mix_Chunk* samples = nullptr;
        AudioClip clip;
        bool isLent = false;
    };
    // The channel of a stream is `kChannels` and above, one number for each time it is lent.
    struct Stream {
        _Mix_Music* music = nullptr;
        AudioClip clip;
        int channel = 0;
    };

    std::optional<int> FreeChannel() const;
    std::optional<int> StartStream(const AudioClip& clip, bool loop, float volume);
    bool IsStream(int channel) const { return channel >= kChannels; }
    // Whether that channel is the stream's, which a later start may have taken over.
    bool HoldsStream(int channel) const { return channel == _stream.channel; }

    bool _isOpen = false;
    std::array<Channel, kChannels> _channels;
    Stream _stream{.channel = kChannels};
};

}  // namespace snug
