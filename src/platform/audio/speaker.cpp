#include "platform/audio/speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

// The format of the rendered sounds, so that starting one converts nothing.
constexpr int kSampleRate = 44100;
constexpr int kSides = 2;
constexpr int kBufferFrames = 512;
constexpr int kFadeMilliseconds = 60;

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kSides, kBufferFrames, nullptr, 0) ==
            0) {
            return true;
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Log::Info("Playing without sound: {}", SDL_GetError());
    return false;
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
    const std::optional<int> free = FreeChannel();
    if (!free) {
        return std::nullopt;
    }
    Channel& channel = _channels[*free];
    Mix_FreeChunk(channel.samples);
    const std::string wav = clip.File().empty() ? clip.Wav() : std::string();
    SDL_RWops* file = clip.File().empty()
                          ? SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()))
                          : SDL_RWFromFile(clip.File().c_str(), "rb");
    channel.samples = Mix_LoadWAV_RW(file, SDL_TRUE);
    SetVolume(*free, volume);
    if (!channel.samples || Mix_PlayChannel(*free, channel.samples, loop ? -1 : 0) < 0) {
        Log::Error("The sound \"{}\" cannot be played: {}", clip.Path(), Mix_GetError());
        return std::nullopt;
    }
    channel.isLent = true;
    return free;
}

void Speaker::Release(int channel) {
    _channels[channel].isLent = false;
    // A paused or muted channel never fades, and would stay busy for ever.
    if (Mix_Paused(channel) || Mix_FadeOutChannel(channel, kFadeMilliseconds) == 0) {
        Mix_HaltChannel(channel);
    }
}

bool Speaker::IsSounding(int channel) const {
    return Mix_Playing(channel) != 0;
}

void Speaker::SetVolume(int channel, float volume) {
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void Speaker::SetPaused(int channel, bool isPaused) {
    if (isPaused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
}

}  // namespace snug
