/*
 * Connects scene objects to the shell's audio. MusicPlayer and AnimationSound pass their clips to
 * TarnManager, while Sound wraps the one AudioSource that it took when created. TimelineAudio asks
 * the shell whether sound is on and switches its sources to match, at the start and again on each
 * ChangeVoice message.
 */
#include "game/shell/sounds.h"

#include "game/shell/tarn_manager.h"
#include "platform/core/registry.h"

namespace snug {

SNUG_COMPONENT(Sound, Component);
SNUG_COMPONENT(MusicPlayer, Component, SNUG_FIELDS(clip, delay, isLoop));
SNUG_COMPONENT(TimelineAudio, Component, SNUG_MESSAGES(ChangeVoice));
SNUG_COMPONENT(AnimationSound, Component, SNUG_MESSAGES(PlaySound, StopAllSound));

void Sound::Play(int id, const AudioClip& clip, bool loop, uint64_t delay, float volume) {
    soundID = id;
    audioSource->clip = clip;
    audioSource->loop = loop;
    audioSource->SetVolume(volume);
    audioSource->Play(static_cast<float>(delay));
}

void Sound::Stop() {
    if (audioSource) {
        audioSource->Stop();
    }
}

void RemoveSoundsBelow(Object& object) {
    for (const Ref<Sound>& sound : object.GetAllInChildren<Sound>()) {
        sound->Owner().Remove();
    }
}

void MusicPlayer::OnStarted() {
    // A negative delay must become 0 before the cast, as it has no unsigned value; 1.8 becomes 1.
    TarnManager::instance->PlayMusic(clip, static_cast<uint64_t>(std::max(0.0f, delay)), isLoop);
}

void TimelineAudio::ChangeVoice() {
    const bool isOn = TarnManager::instance->GetSoundVolume() > 0;
    for (const Ref<AudioSource>& source : Owner().GetAllInChildren<AudioSource>(Search::Active)) {
        source->SetEnabled(isOn);
    }
}

void AnimationSound::PlaySound(const std::string& clipName) {
    if (const AudioClip clip = AudioClip::Load("Sound/" + clipName)) {
        // The counter keeps rising after StopAllSound, so a clip played twice gets two entries,
        // such as "0" and "1".
        soundList[std::to_string(id++)] =
            TarnManager::instance->PlayAnimationSound(clip, 1, Owner());
    }
}

void AnimationSound::StopAllSound() {
    soundList.clear();
    RemoveSoundsBelow(Owner());
}

}  // namespace snug
