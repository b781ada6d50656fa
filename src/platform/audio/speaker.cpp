/*
 * Plays clips through SDL_mixer, which is loaded at run time, and hands out numbers for what it
 * plays. Start puts a clip in memory on a free mixer channel, numbered below kChannels, and sends
 * a streamed one to the single music stream, numbered above. The later calls tell the two apart by
 * the number alone, and skip a stream number that has been superseded. When no device is open
 * Start gives none, so callers get no number to pass back.
 */
#include "platform/audio/speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <utility>

#include "platform/core/late_library.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

// At 44100 frames a second, one buffer lasts about 12 ms.
constexpr int kBufferFrames = 512;
constexpr int kFadeMilliseconds = 60;

// The mixer's calls, spelled as it spells them without its prefix. The library is opened with the
// sound device, and throws where it cannot be had.
// clang-format off
#define SNUG_MIXER_CALLS(X, P) \
    X(P, AllocateChannels) X(P, CloseAudio) X(P, FadeOutChannel) X(P, FadeOutMusic) \
    X(P, FreeChunk) X(P, FreeMusic) X(P, HaltChannel) X(P, HaltMusic) X(P, LoadMUS_RW) \
    X(P, OpenAudioDevice) X(P, Pause) X(P, PauseMusic) X(P, Paused) X(P, PausedMusic) \
    X(P, PlayChannel) X(P, PlayMusic) X(P, Playing) X(P, PlayingMusic) X(P, QuickLoad_RAW) \
    X(P, Resume) X(P, ResumeMusic) X(P, Volume) X(P, VolumeMusic)
// clang-format on
SNUG_LATE_CALLS(MixerCalls, SNUG_MIXER_CALLS, Mix_);

const MixerCalls& Mixer() {
    // If the library cannot be opened, the exception leaves the static unmade, and the next call
    // tries again.
    static const MixerCalls calls{LateLibrary("libSDL2_mixer-2.0.so.0")};
    return calls;
}

bool OpenDevice() {
    try {
        Mixer();
    } catch (const std::exception& error) {
        Log::Info("Playing without sound: {}", error.what());
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (Mixer().OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kSides,
                                    kBufferFrames, nullptr, 0) == 0) {
            return true;
        }
        // Undoes the SDL_InitSubSystem that succeeded, since the destructor does so only for an
        // open speaker.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Log::Info("Playing without sound: {}", SDL_GetError());
    return false;
}

int VolumeOf(float volume) {
    // Expects 0 to 1: 0.5 becomes 64 of the mixer's 128.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

void Speaker::OpenLibraryAhead() {
    Mixer();
}

Speaker::Speaker() : _isOpen(!Runtime::Options().headless && OpenDevice()) {
    if (_isOpen) {
        Mixer().AllocateChannels(kChannels);
    }
}

Speaker::~Speaker() {
    if (!_isOpen) {
        return;
    }
    // Chunks and music are freed while the clips they read from still exist, as the members are
    // destroyed only after this body.
    for (const Channel& channel : _channels) {
        Mixer().FreeChunk(channel.samples);
    }
    Mixer().FreeMusic(_stream.music);
    Mixer().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<int> Speaker::FreeChannel() const {
    for (int channel = 0; _isOpen && channel < kChannels; ++channel) {
        // Both tests are needed: a released channel may still be fading, and one whose clip has
        // ended belongs to its borrower until Release.
        if (!_channels[channel].isLent && !IsSounding(channel)) {
            return channel;
        }
    }
    return std::nullopt;
}

std::optional<int> Speaker::Start(const AudioClip& clip, bool loop, float volume) {
    if (_isOpen && clip.IsStreamed()) {
        return StartStream(clip, loop, volume);
    }
    const std::optional<int> free = FreeChannel();
    if (!free) {
        return std::nullopt;
    }
    Channel& channel = _channels[*free];
    // Must precede the change of channel.clip below, as the old chunk points into the old clip's
    // samples.
    Mixer().FreeChunk(channel.samples);
    // The chunk only points at the clip's samples, which the channel keeps with it.
    const std::span<const std::uint8_t> samples = clip.Samples();
    channel.samples = Mixer().QuickLoad_RAW(const_cast<Uint8*>(samples.data()),
                                            static_cast<Uint32>(samples.size()));
    channel.clip = clip;
    // Set before the sound starts, or it would begin at the volume of the channel's last use.
    SetVolume(*free, volume);
    if (!channel.samples || Mixer().PlayChannel(*free, channel.samples, loop ? -1 : 0) < 0) {
        Log::Error("The sound \"{}\" cannot be played: {}", clip.Path(), Mix_GetError());
        return std::nullopt;
    }
    // Marked only on success, so a failed start leaves the channel free for the next clip.
    channel.isLent = true;
    return free;
}

std::optional<int> Speaker::StartStream(const AudioClip& clip, bool loop, float volume) {
    // The old music has to let go of its file before StreamFromStart rewinds, since the same clip
    // may be starting again. The null left behind keeps a failed start from freeing it twice.
    Mixer().FreeMusic(std::exchange(_stream.music, nullptr));
    // If 33 was lent before, this one is 34, and calls that still carry 33 no longer touch the
    // stream.
    ++_stream.channel;
    SDL_RWops* file = clip.StreamFromStart();
    if (!file) {
        return std::nullopt;
    }
    // SDL_FALSE leaves the file open when the music is freed, because the clip owns it.
    _stream.music = Mixer().LoadMUS_RW(file, SDL_FALSE);
    _stream.clip = clip;
    Mixer().VolumeMusic(VolumeOf(volume));
    // PlayMusic counts plays while PlayChannel counts repeats, so once is 1 here and 0 there; -1
    // loops without end in both.
    if (!_stream.music || Mixer().PlayMusic(_stream.music, loop ? -1 : 1) < 0) {
        Log::Error("The music \"{}\" cannot be played: {}", clip.Path(), Mix_GetError());
        return std::nullopt;
    }
    return _stream.channel;
}

void Speaker::Release(int channel) {
    if (IsStream(channel)) {
        if (HoldsStream(channel)) {
            // Paused music is halted outright, as is music for which no fade can start. It stays
            // loaded until the next stream or the destructor frees it.
            if (Mixer().PausedMusic() || Mixer().FadeOutMusic(kFadeMilliseconds) == 0) {
                Mixer().HaltMusic();
            }
        }
        return;
    }
    _channels[channel].isLent = false;
    // A paused or muted channel never fades, and would stay busy for ever.
    if (Mixer().Paused(channel) || Mixer().FadeOutChannel(channel, kFadeMilliseconds) == 0) {
        Mixer().HaltChannel(channel);
    }
}

bool Speaker::IsSounding(int channel) const {
    if (IsStream(channel)) {
        // A superseded number reads as silent, which is how its playback learns that it is over.
        return HoldsStream(channel) && Mixer().PlayingMusic() != 0;
    }
    // The mixer counts a paused or fading channel as playing, so a pause does not look like the
    // end of the clip.
    return Mixer().Playing(channel) != 0;
}

void Speaker::SetVolume(int channel, float volume) {
    if (!IsStream(channel)) {
        Mixer().Volume(channel, VolumeOf(volume));
    } else if (HoldsStream(channel)) {
        Mixer().VolumeMusic(VolumeOf(volume));
    }
}

void Speaker::SetPaused(int channel, bool isPaused) {
    if (!IsStream(channel)) {
        if (isPaused) {
            Mixer().Pause(channel);
        } else {
            Mixer().Resume(channel);
        }
    } else if (HoldsStream(channel)) {
        if (isPaused) {
            Mixer().PauseMusic();
        } else {
            Mixer().ResumeMusic();
        }
    }
}

}  // namespace snug
