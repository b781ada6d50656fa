/*
 * Runs one playing of a clip on its own clock and asks the speaker for a channel when the delay is
 * over. Without a channel, the clock alone decides when the playing ends.
 */
#include "platform/audio/playback.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/speaker.h"
#include "platform/core/runtime.h"

namespace snug {

Playback::Playback(AudioClip clip, bool loop, float volume, float delay)
    : _clip(std::move(clip)), _loop(loop), _volume(volume), _time(-std::max(delay, 0.0f)) {
    // A delay of 0.5 starts the clock at -0.5; with none, this call starts the sound at once.
    Advance(0);
}

Playback::~Playback() {
    if (Speaker* speaker = Runtime::ServiceIfAny<Speaker>(); speaker && _channel) {
        speaker->Release(*_channel);
    }
}

void Playback::Advance(float seconds) {
    if (_isPaused) {
        return;
    }
    _time += seconds;
    // The speaker is asked once only, so a refused start is not tried again later.
    if (!_hasBegun && _time >= 0) {
        _hasBegun = true;
        _channel = Runtime::Service<Speaker>().Start(_clip, _loop, _volume);
    }
}

void Playback::SetVolume(float volume) {
    _volume = volume;
    if (_channel) {
        Runtime::Service<Speaker>().SetVolume(*_channel, volume);
    }
}

void Playback::SetPaused(bool isPaused) {
    _isPaused = isPaused;
    if (_channel) {
        Runtime::Service<Speaker>().SetPaused(*_channel, isPaused);
    }
}

bool Playback::IsOver() const {
    if (_channel) {
        return !Runtime::Service<Speaker>().IsSounding(*_channel);
    }
    return !_loop && _time >= _clip.Length();
}

float Playback::Elapsed() const {
    // Wraps for loops: 2.5 seconds into a clip of 2 gives 0.5.
    return static_cast<float>(std::fmod(std::max(_time, 0.0), _clip.Length()));
}

}  // namespace snug
