#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"

// The small behaviours around the app shell's sound.
namespace snug {

// One sound effect, which the shell makes, plays once and removes.
class Sound final : public Component {
public:
    int soundID = 0;
    Ref<AudioSource> audioSource;

    void OnCreated() override { audioSource = Get<AudioSource>(); }
    void Play(int id, const AudioClip& clip, bool loop, uint64_t delay, float volume);
    void Pause() { audioSource->Pause(); }
    void UnPause() { audioSource->Resume(); }
    void Stop();
};

// Removes every sound effect below an object.
void RemoveSoundsBelow(Object& object);

// Starts its scene's music.
class MusicPlayer final : public Component {
public:
    AudioClip clip;
    // Counts in whole seconds.
    float delay = 0;
    bool isLoop = true;

    void OnStarted() override;
};

// Silences the audio sources at and below its object while sound is switched off.
class TimelineAudio final : public Component {
public:
    void OnStarted() override { ChangeVoice(); }
    void ChangeVoice();
};

// Passes the sound events of its object's clips on to the shell.
class AnimationSound final : public Component {
public:
    // What the shell answered, by the running number of the request.
    std::map<std::string, int> soundList;
    int id = 0;

    void OnCreated() override { StopAllSound(); }
    // The event's argument names a clip under "Sound/"; any other event is ignored.
    void PlaySound(const std::string& clipName);
    void StopAllSound();
};

}  // namespace snug
