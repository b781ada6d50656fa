#pragma once

#include <list>
#include <optional>

#include "platform/audio/audio_clip.h"
#include "platform/audio/playback.h"
#include "platform/core/component.h"

namespace snug {

// Plays clips, in real time whatever the time scale. It falls silent when it is disabled, or its
// object is deactivated or removed, and then ignores requests to play.
class AudioSource : public Component {
public:
    // These two take effect at the next `Play`.
    AudioClip clip;
    bool loop = false;
    // From 0 to 1; `SetVolume` keeps it there.
    float volume = 1;
    // Plays `clip` whenever it comes to be enabled on an active object.
    bool playOnStart = false;

    // Starts `clip` from its beginning after `delay` seconds, in place of the one that was playing.
    void Play(float delay = 0);
    // Plays a clip once, on top of whatever else is playing.
    void PlayOneShot(const AudioClip& oneShot);

    // These reach the one-shots too.
    void SetVolume(float newVolume);
    void Pause();
    void Resume();
    void Stop();

    // Whether anything is sounding or waiting out its delay; false while paused.
    bool IsPlaying() const;
    // Seconds into what `Play` started; 0 when that is over.
    float Elapsed() const;

    void OnShown() override;
    void OnHidden() override { Stop(); }
    void OnRemoved() override { Stop(); }
    void OnFrame() override;
    void OnPause(bool isPaused) override;

private:
    bool CanPlay() const;
    void SetPaused(bool isPaused);
    template <class Visit>
    void ForEachPlayback(Visit visit);

    std::optional<Playback> _main;
    std::list<Playback> _oneShots;
    // Paused only because the application was put away.
    bool _resumesOnReturn = false;
};

}  // namespace snug
