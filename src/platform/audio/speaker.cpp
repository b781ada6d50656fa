#include "platform/audio/speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace snug {

// What the speaker calls of the mixer, found by name once it is loaded.
// clang-format off
#define SNUG_MIXER_FUNCTIONS(X)                                                                 \
    X(OpenAudioDevice) X(AllocateChannels) X(CloseAudio) X(QuickLoad_RAW) X(FreeChunk)          \
    X(PlayChannelTimed) X(Playing) X(Paused) X(Pause) X(Resume) X(Volume) X(FadeOutChannel)     \
    X(HaltChannel) X(LoadMUS_RW) X(FreeMusic) X(PlayMusic) X(PlayingMusic) X(PausedMusic)       \
    X(PauseMusic) X(ResumeMusic) X(VolumeMusic) X(FadeOutMusic) X(HaltMusic)
// clang-format on

struct Mixer {
#define SNUG_MIXER_MEMBER(name) decltype(&Mix_##name) name = nullptr;
    SNUG_MIXER_FUNCTIONS(SNUG_MIXER_MEMBER)
#undef SNUG_MIXER_MEMBER
};

namespace {

constexpr int kBufferFrames = 512;
constexpr int kFadeMilliseconds = 60;

// The mixer and the decoders that it brings are some megabytes of mapped files and a hundredth of
// a second of loading, which a run that opens no device has no use for: they are loaded only for
// a device, and never by a headless run.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// Loaded once for the run and never let go, as the device's thread may still call into it at the
// end; null, with the reason in `failure`, where the library or one of its functions is missing.
struct LoadedMixer {
    std::once_flag once;
    const Mixer* mixer = nullptr;
    std::string failure;
};

LoadedMixer& Loaded() {
    static LoadedMixer loaded;
    return loaded;
}

const Mixer* LoadMixer() {
    LoadedMixer& loaded = Loaded();
    std::call_once(loaded.once, [&loaded] {
        void* library = dlopen(kMixerLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            loaded.failure = dlerror();
            return;
        }
        static Mixer mixer;
#define SNUG_MIXER_FIND(name)                                                          \
    mixer.name = reinterpret_cast<decltype(mixer.name)>(dlsym(library, "Mix_" #name)); \
    if (!mixer.name) {                                                                 \
        loaded.failure = "the mixer has no Mix_" #name;                                \
        return;                                                                        \
    }
        SNUG_MIXER_FUNCTIONS(SNUG_MIXER_FIND)
#undef SNUG_MIXER_FIND
        loaded.mixer = &mixer;
    });
    return loaded.mixer;
}

const Mixer* OpenDevice() {
    const Mixer* mixer = LoadMixer();
    if (!mixer) {
        Log::Info("Playing without sound: {}", Loaded().failure);
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (mixer->OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kSides,
                                   kBufferFrames, nullptr, 0) == 0) {
            return mixer;
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Log::Info("Playing without sound: {}", SDL_GetError());
    return nullptr;
}

int VolumeOf(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

void Speaker::LoadMixerAhead() {
    static const std::jthread loading([] { LoadMixer(); });
}

Speaker::Speaker() : _mixer(Runtime::Options().headless ? nullptr : OpenDevice()) {
    if (_mixer) {
        _mixer->AllocateChannels(kChannels);
    }
}

Speaker::~Speaker() {
    if (!_mixer) {
        return;
    }
    for (const Channel& channel : _channels) {
        _mixer->FreeChunk(channel.samples);
    }
    _mixer->FreeMusic(_stream.music);
    _mixer->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<int> Speaker::FreeChannel() const {
    for (int channel = 0; _mixer && channel < kChannels; ++channel) {
        if (!_channels[channel].isLent && !IsSounding(channel)) {
            return channel;
        }
    }
    return std::nullopt;
}

std::optional<int> Speaker::Start(const AudioClip& clip, bool loop, float volume) {
    if (_mixer && clip.IsStreamed()) {
        return StartStream(clip, loop, volume);
    }
    const std::optional<int> free = FreeChannel();
    if (!free) {
        return std::nullopt;
    }
    Channel& channel = _channels[*free];
    _mixer->FreeChunk(channel.samples);
    // The chunk only points at the clip's samples, which the channel keeps with it.
    const std::span<const std::uint8_t> samples = clip.Samples();
    channel.samples = _mixer->QuickLoad_RAW(const_cast<Uint8*>(samples.data()),
                                            static_cast<Uint32>(samples.size()));
    channel.clip = clip;
    SetVolume(*free, volume);
    if (!channel.samples ||
        _mixer->PlayChannelTimed(*free, channel.samples, loop ? -1 : 0, -1) < 0) {
        Log::Error("The sound \"{}\" cannot be played: {}", clip.Path(), SDL_GetError());
        return std::nullopt;
    }
    channel.isLent = true;
    return free;
}

std::optional<int> Speaker::StartStream(const AudioClip& clip, bool loop, float volume) {
    _mixer->FreeMusic(std::exchange(_stream.music, nullptr));
    ++_stream.channel;
    SDL_RWops* file = clip.StreamFromStart();
    if (!file) {
        return std::nullopt;
    }
    _stream.music = _mixer->LoadMUS_RW(file, SDL_FALSE);
    _stream.clip = clip;
    _mixer->VolumeMusic(VolumeOf(volume));
    if (!_stream.music || _mixer->PlayMusic(_stream.music, loop ? -1 : 1) < 0) {
        Log::Error("The music \"{}\" cannot be played: {}", clip.Path(), SDL_GetError());
        return std::nullopt;
    }
    return _stream.channel;
}

void Speaker::Release(int channel) {
    if (IsStream(channel)) {
        if (HoldsStream(channel)) {
            if (_mixer->PausedMusic() || _mixer->FadeOutMusic(kFadeMilliseconds) == 0) {
                _mixer->HaltMusic();
            }
        }
        return;
    }
    _channels[channel].isLent = false;
    // A paused or muted channel never fades, and would stay busy for ever.
    if (_mixer->Paused(channel) || _mixer->FadeOutChannel(channel, kFadeMilliseconds) == 0) {
        _mixer->HaltChannel(channel);
    }
}

bool Speaker::IsSounding(int channel) const {
    if (IsStream(channel)) {
        return HoldsStream(channel) && _mixer->PlayingMusic() != 0;
    }
    return _mixer->Playing(channel) != 0;
}

void Speaker::SetVolume(int channel, float volume) {
    if (!IsStream(channel)) {
        _mixer->Volume(channel, VolumeOf(volume));
    } else if (HoldsStream(channel)) {
        _mixer->VolumeMusic(VolumeOf(volume));
    }
}

void Speaker::SetPaused(int channel, bool isPaused) {
    if (!IsStream(channel)) {
        if (isPaused) {
            _mixer->Pause(channel);
        } else {
            _mixer->Resume(channel);
        }
    } else if (HoldsStream(channel)) {
        if (isPaused) {
            _mixer->PauseMusic();
        } else {
            _mixer->ResumeMusic();
        }
    }
}

}  // namespace snug
