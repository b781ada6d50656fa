// Sound effects, music and voice.

#include <fmt/core.h>

#include "game/shell/sounds.h"
#include "game/shell/tarn_manager.h"
#include "platform/core/log.h"
#include "platform/gfx/camera.h"

namespace snug {
namespace {

constexpr int kNothingPlayed = -1;

bool IsInView(Vec2 position) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) {
        // Without a main camera no position counts as in view, so PlaySound3D plays nothing.
        return false;
    }
    const Vec2 point = camera->WorldToViewport(position);
    // The view runs from 0 to 1 on both axes with the edges left out: (0.5, 1) is outside.
    return point.x > 0 && point.x < 1 && point.y > 0 && point.y < 1;
}

AudioClip LoadClip(std::string_view folder, std::string_view name) {
    const std::string path = fmt::format("{}/{}", folder, name);
    AudioClip clip = AudioClip::Load(path);
    // A missing clip is logged but still returned empty; StartSound turns it into kNothingPlayed.
    if (!clip) {
        Log::Error("There is no sound \"{}\"", path);
    }
    return clip;
}

}  // namespace

int TarnManager::PlaySound(std::string_view clipName, bool loop) {
    return StartSound(LoadClip("Sound", clipName), loop);
}

int TarnManager::PlaySound3D(std::string_view clipName, bool loop, Vec2 position) {
    return IsInView(position) ? PlaySound(clipName, loop) : kNothingPlayed;
}

float TarnManager::PlaySoundClip(const AudioClip& clip) {
    StartSound(clip, false);
    return clip.Length();
}

int TarnManager::StartSound(const AudioClip& clip, bool loop) {
    if (!clip) {
        return kNothingPlayed;
    }
    const Ref<Sound> sound = soundPrefab.Instantiate<Sound>(&Owner());
    sound->Owner().name = "Sound";
    // Ids only count up, the first being 2, so a late timer can't end a newer effect that took
    // over its number.
    const int id = ++_currentID;
    sound->Play(id, clip, loop, 0, soundVolume);
    _audioSounds.push_back({id, sound});
    if (!loop) {
        // The timer keeps the id rather than the sound. If the effect has ended early, EndSound
        // finds no entry and does nothing, whereas StopSound would then remove every other effect.
        After(clip.Length(), [this, id] { EndSound(id); });
    }
    return id;
}

bool TarnManager::EndSound(int id) {
    const auto entry = std::ranges::find(_audioSounds, id, &SoundEntry::id);
    if (entry == _audioSounds.end()) {
        return false;
    }
    // RemoveSoundsBelow, as StopSound uses it, takes the objects away but leaves their entries, so
    // the sound may be gone here. The entry is erased and true returned all the same.
    if (entry->sound) {
        entry->sound->Stop();
        entry->sound->Owner().Remove();
    }
    _audioSounds.erase(entry);
    return true;
}

void TarnManager::StopSound(int id) {
    if (!EndSound(id)) {
        RemoveSoundsBelow(Owner());
    }
}

void TarnManager::PauseAllSound() {
    for (const Ref<AudioSource>& source : Owner().GetAllInChildren<AudioSource>()) {
        source->Pause();
    }
}

void TarnManager::UnPauseAllSound() {
    for (const Ref<AudioSource>& source : Owner().GetAllInChildren<AudioSource>()) {
        source->Resume();
    }
}

void TarnManager::StopAllSound() {
    RemoveSoundsBelow(Owner());
    // With the entries gone, timers still pending from StartSound find nothing to end.
    _audioSounds.clear();
    StopMusic();
    StopVoice();
}

void TarnManager::PlayMusic(const AudioClip& clip, uint64_t delay, bool isLoop) {
    music->Stop();
    music->clip = clip;
    music->loop = isLoop;
    music->Play(static_cast<float>(delay));
}

void TarnManager::PlayMusicName(std::string_view clipName, bool loop) {
    // When the clip is missing, PlayMusic still runs with an empty one, so the music that was
    // playing stops.
    PlayMusic(LoadClip("Music", clipName), 0, loop);
}

void TarnManager::StopMusic() {
    music->Stop();
}

void TarnManager::PlayVoice(const AudioClip& clip, uint64_t delay) {
    voice->Stop();
    voice->clip = clip;
    voice->Play(static_cast<float>(delay));
}

void TarnManager::StopVoice() {
    voice->Stop();
}

}  // namespace snug
