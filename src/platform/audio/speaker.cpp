#include "platform/audio/speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

constexpr int kBufferFrames = 512;
constexpr int kFadeMilliseconds = 60;

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kSides,
                                kBufferFrames, nullptr, 0) == 0) {
            return true;
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Log::Info("Playing without sound: {}", SDL_GetError());
    return false;
}

int VolumeOf(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

Speaker::Speaker() : _isOpen(!Runtime::Options().headless && OpenDevice()) {
    if (_isOpen) {
        Mix_AllocateChannels(kChannels);
    }
}

Speaker::~Speaker() {
    if (!_isOpen) {
        return;
    }
    for (const Channel& channel : _channels) {
        Mix_FreeChunk(channel.samples);
    }
    Mix_FreeMusic(_stream.music);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<int> Speaker::FreeChannel() const {
    for (int channel = 0; _isOpen && channel < kChannels; ++channel) {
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
    Mix_FreeChunk(channel.samples);
    // The chunk only points at the clip's samples, which the channel keeps with it.
    const std::span<const std::uint8_t> samples = clip.Samples();
    channel.samples =
        Mix_QuickLoad_RAW(const_cast<Uint8*>(samples.data()), static_cast<Uint32>(samples.size()));
    channel.clip = clip;
    SetVolume(*free, volume);
    if (!channel.samples || Mix_PlayChannel(*free, channel.samples, loop ? -1 : 0) < 0) {
        Log::Error("The sound \"{}\" cannot be played: {}", clip.Path(), Mix_GetError());
        return std::nullopt;
    }
    channel.isLent = true;
    return free;
}

std::optional<int> Speaker::StartStream(const AudioClip& clip, bool loop, float volume) {
    Mix_FreeMusic(std::exchange(_stream.music, nullptr));
    ++_stream.channel;
    SDL_RWops* file = clip.StreamFromStart();
    if (!file) {
        return std::nullopt;
    }
    _stream.music = Mix_LoadMUS_RW(file, SDL_FALSE);
    _stream.clip = clip;
    Mix_VolumeMusic(VolumeOf(volume));
    if (!_stream.music || Mix_PlayMusic(_stream.music, loop ? -1 : 1) < 0) {
        Log::Error("The music \"{}\" cannot be played: {}", clip.Path(), Mix_GetError());
        return std::nullopt;
    }
    return _stream.channel;
}

void Speaker::Release(int channel) {
    if (IsStream(channel)) {
        if (HoldsStream(channel)) {
            if (Mix_PausedMusic() || Mix_FadeOutMusic(kFadeMilliseconds) == 0) {
                Mix_HaltMusic();
            }
        }
        return;
    }
    _channels[channel].isLent = false;
    // A paused or muted channel never fades, and would stay busy for ever.
    if (Mix_Paused(channel) || Mix_FadeOutChannel(channel, kFadeMilliseconds) == 0) {
        Mix_HaltChannel(channel);
    }
}

bool Speaker::IsSounding(int channel) const {
    if (IsStream(channel)) {
        return HoldsStream(channel) && Mix_PlayingMusic() != 0;
    }
    return Mix_Playing(channel) != 0;
}

void Speaker::SetVolume(int channel, float volume) {
    if (!IsStream(channel)) {
        Mix_Volume(channel, VolumeOf(volume));
    } else if (HoldsStream(channel)) {
        Mix_VolumeMusic(VolumeOf(volume));
    }
}

void Speaker::SetPaused(int channel, bool isPaused) {
    if (!IsStream(channel)) {
        if (isPaused) {
            Mix_Pause(channel);
        } else {
            Mix_Resume(channel);
        }
    } else if (HoldsStream(channel)) {
        if (isPaused) {
            Mix_PauseMusic();
        } else {
            Mix_ResumeMusic();
        }
    }
}

}  // namespace snug
