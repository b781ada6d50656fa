#pragma once

#include <optional>

#include "platform/audio/audio_clip.h"

namespace snug {

// One playing of a clip, which ends with this object. It keeps time by itself, and so behaves alike
// whether or not the speaker can sound it.
class Playback {
public:
    Playback(AudioClip clip, bool loop, float volume, float delay);
    ~Playback();
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    void Advance(float seconds);
    void SetVolume(float volume);
    void SetPaused(bool isPaused);

    bool IsPaused() const { return _isPaused; }
    bool IsOver() const;
    // Seconds into the clip.
    float Elapsed() const;

private:
    AudioClip _clip;
    bool _loop;
    float _volume;
    // Below zero during the delay.
    double _time;
    bool _hasBegun = false;
    bool _isPaused = false;
    std::optional<int> _channel;
};

}  // namespace snug
