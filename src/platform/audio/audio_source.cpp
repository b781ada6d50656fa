/*
 * Keeps one main playback and a list of one-shots, and passes volume, pause and stop on to them.
 * OnFrame moves their clocks on by real time and then drops those that are over. A playback gives
 * back its channel when it is destroyed, so resetting or erasing one is what ends its sound.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

// Written so that a value that is not a number comes out as silence.
float Clamped(float volume) {
    return volume > 0 ? std::min(volume, 1.0f) : 0;
}

}  // namespace

SNUG_COMPONENT(AudioSource, Component, SNUG_FIELDS(clip, loop, volume, playOnStart));

template <class Visit>
void AudioSource::ForEachPlayback(Visit visit) {
    if (_main) {
        visit(*_main);
    }
    std::ranges::for_each(_oneShots, visit);
}

void AudioSource::Play(float delay) {
    // Comes before the checks, so a Play without a clip, or on a disabled source, still ends the
    // old playback.
    _main.reset();
    if (clip && CanPlay()) {
        _main.emplace(clip, loop, Clamped(volume), delay);
    }
}

void AudioSource::PlayOneShot(const AudioClip& oneShot) {
    if (oneShot && CanPlay()) {
        // Playbacks can be neither copied nor moved, so each is built in place in a list, which
        // never shifts its elements.
        _oneShots.emplace_back(oneShot, false, Clamped(volume), 0);
    }
}

void AudioSource::SetVolume(float newVolume) {
    volume = Clamped(newVolume);
    ForEachPlayback([this](Playback& playback) { playback.SetVolume(volume); });
}

void AudioSource::Pause() {
    SetPaused(true);
}

void AudioSource::Resume() {
    SetPaused(false);
}

void AudioSource::Stop() {
    _main.reset();
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    const auto isPlaying = [](const Playback& one) { return !one.IsPaused() && !one.IsOver(); };
    return CanPlay() && ((_main && isPlaying(*_main)) || std::ranges::any_of(_oneShots, isPlaying));
}

float AudioSource::Elapsed() const {
    return _main ? _main->Elapsed() : 0;
}

void AudioSource::OnShown() {
    if (playOnStart) {
        Play();
    }
}

void AudioSource::OnFrame() {
    // Picks up values written straight to the public field, and clamps them: 5 becomes 1.
    SetVolume(volume);
    ForEachPlayback([](Playback& playback) { playback.Advance(Time::RealDelta()); });
    if (_main && _main->IsOver()) {
        _main.reset();
    }
    std::erase_if(_oneShots, [](const Playback& playback) { return playback.IsOver(); });
}

void AudioSource::OnPause(bool isPaused) {
    // Only a source that is sounding is marked, so one that was already paused stays so on return.
    // The mark is set after Pause, because SetPaused clears it.
    if (isPaused && IsPlaying()) {
        Pause();
        _resumesOnReturn = true;
    } else if (!isPaused && _resumesOnReturn) {
        Resume();
    }
}

bool AudioSource::CanPlay() const {
    return IsEnabled() && Owner().IsActive();
}

void AudioSource::SetPaused(bool isPaused) {
    _resumesOnReturn = false;
    ForEachPlayback([isPaused](Playback& playback) { playback.SetPaused(isPaused); });
}

}  // namespace snug
