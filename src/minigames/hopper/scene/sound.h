#pragma once

#include <string>
#include <vector>

#include "minigames/hopper/types.h"
#include "platform/audio/audio_clip.h"

// The sound that a hopper scene can make through audio sources of its own.
namespace snug::Skyleap {

// Keeps its object, and so its music, across scenes. A later copy removes itself.
class SKLGlobalMusic final : public Component {
public:
    std::string musicTag = "Music";
    // Copies are let be only while this is above 0 on all of them.
    float instanceTime = 0;

    void OnCreated() override;
    void OnStarted() override { Owner().KeepAcrossScenes(); }
};

// Plays one of its clips on the audio source of the object with a tag.
class SKLPlaySound final : public Component {
public:
    std::vector<AudioClip> audioList;
    std::string audioSourceTag = kControllerTag;
    bool playOnStart = true;

    void OnStarted() override;
    // Any of them, or that one. As a message, the second is "PlaySoundAt".
    void PlaySound();
    void PlaySound(int soundIndex);
};

// A switch for one audio source, remembered between runs. Its image is faint while that is off.
class SKLToggleSound final : public Component {
public:
    // The source's object is found by its tag unless it is set.
    std::string soundObjectTag = kControllerTag;
    Ref<Object> soundObject;
    std::string playerPref = "SoundVolume";
    // The volume.
    float currentState = 1;

    void OnCreated() override;
    void SetSound();
    void ToggleSound();
    void StartSound();
};

}  // namespace snug::Skyleap
