/*
 * Makes shared clip data from WAV files or bytes, and picks by length between samples in memory
 * and an open file. Load looks among the run's known clips, measures the file from its headers,
 * then either opens it for streaming or decodes it whole; FromWav always decodes. Handles share
 * one Data that is not altered once it is built, and an empty handle reads from a static blank
 * one. A streamed clip has a single file position, shared by all its handles, so it must be
 * rewound before each playing.
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

constexpr size_t kFileHeader = 12;
constexpr size_t kChunkHeader = 8;
constexpr size_t kFormatSize = 16;
constexpr uint32_t kIntegerFormat = 1;
constexpr uint32_t kFloatFormat = 3;
constexpr uint32_t kExtensibleFormat = 0xFFFE;

// The number stored there, lowest byte first.
uint32_t NumberAt(std::string_view bytes, size_t offset, size_t size) {
    // The bytes 44 AC 00 00 give 0xAC44, which is 44100. The cast to uint8_t matters, because a
    // signed char above 7F would spread its sign over the higher bits. The caller keeps the range
    // inside `bytes` and `size` at 4 or less.
    uint32_t number = 0;
    for (size_t i = 0; i < size; ++i) {
        number |= uint32_t{static_cast<uint8_t>(bytes[offset + i])} << (8 * i);
    }
    return number;
}

// Enough of a file's start to hold the chunks before its samples.
constexpr size_t kHeadSize = 4096;

// A chunk's contents: where they begin and how many bytes they are.
struct Chunk {
    size_t at;
    size_t size;
};

// `head` is the start of a WAV file of `total` bytes. None when the chunk is missing, cut short or
// beyond the head.
std::optional<Chunk> FindChunk(std::string_view head, size_t total, std::string_view name) {
    // `total` must be no less than the head's size. The loop condition then keeps the subtraction
    // below from wrapping round, and a size that runs past the end of the file stops the search.
    for (size_t at = kFileHeader; at + kChunkHeader <= head.size();) {
        const size_t size = NumberAt(head, at + 4, 4);
        if (size > total - at - kChunkHeader) {
            break;
        }
        if (head.substr(at, 4) == name) {
            return Chunk{at + kChunkHeader, size};
        }
        // Chunks are padded to an even length: one of 5 bytes at offset 12 puts the next at 12 + 8
        // + 5 + 1 = 26.
        at += kChunkHeader + size + size % 2;
    }
    return std::nullopt;
}

std::optional<float> LengthOf(std::string_view head, size_t total) {
    if (head.size() < kFileHeader || !head.starts_with("RIFF") || head.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    const std::optional<Chunk> format = FindChunk(head, total, "fmt ");
    const std::optional<Chunk> samples = FindChunk(head, total, "data");
    // The format's fields are read from the head and so must lie within it. Of the samples only
    // the size is needed, so they may run on far beyond it.
    if (!format || format->size < kFormatSize || format->at + kFormatSize > head.size() ||
        !samples || samples->size == 0) {
        return std::nullopt;
    }
    const uint32_t kind = NumberAt(head, format->at, 2);
    const double framesPerSecond = NumberAt(head, format->at + 4, 4);
    const double bytesPerFrame = NumberAt(head, format->at + 12, 2);
    const bool isPlain =
        kind == kIntegerFormat || kind == kFloatFormat || kind == kExtensibleFormat;
    if (!isPlain || framesPerSecond == 0 || bytesPerFrame == 0) {
        return std::nullopt;
    }
    // For example, 352800 bytes at 4 a frame are 88200 frames, which last 2 seconds at 44100 a
    // second.
    return static_cast<float>(samples->size / bytesPerFrame / framesPerSecond);
}

std::optional<float> LengthOf(std::string_view wav) {
    return LengthOf(wav, wav.size());
}

// Only the start of the file is read, unless the samples come late in it.
std::optional<float> LengthOfFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::error_code error;
    const std::uintmax_t total = std::filesystem::file_size(file, error);
    if (!stream || error) {
        return std::nullopt;
    }
    std::string head(std::min<std::uintmax_t>(total, kHeadSize), '\0');
    stream.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(stream.gcount()));
    // When the head is the whole file, a missing length is final. Otherwise a large chunk may
    // stand before the samples, and only the full file can tell.
    if (const std::optional<float> length = LengthOf(head, total); length || head.size() == total) {
        return length;
    }
    const std::optional<std::string> wav = ReadFile(file);
    return wav ? LengthOf(*wav) : std::nullopt;
}

// Longer clips are music, which would take megabytes decoded whole.
constexpr float kLongestInMemory = 10;

struct RWopsCloser {
    void operator()(SDL_RWops* file) const { SDL_RWclose(file); }
};
using OpenFile = std::unique_ptr<SDL_RWops, RWopsCloser>;

// The samples of a WAV file in the speaker's format; none if SDL cannot read them.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view wav) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 size = 0;
    // SDL_TRUE has SDL close the memory stream itself, whether or not the load succeeds.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), SDL_TRUE,
                        &spec, &buffer, &size)) {
        return std::nullopt;
    }
    // Frees SDL's buffer on every way out from here, including the failed conversions.
    const std::unique_ptr<Uint8, void (*)(Uint8*)> held(buffer, SDL_FreeWAV);
    SDL_AudioCVT conversion;
    if (SDL_BuildAudioCVT(&conversion, spec.format, spec.channels, static_cast<int>(spec.freq),
                          AUDIO_S16SYS, AudioClip::kSides, AudioClip::kSampleRate) < 0) {
        return std::nullopt;
    }
    // SDL converts in place, so the buffer needs room for the largest stage of the conversion,
    // len_mult times the source, and not just for the result.
    std::vector<std::uint8_t> samples(static_cast<size_t>(size) * std::max(conversion.len_mult, 1));
    std::copy_n(buffer, size, samples.begin());
    conversion.buf = samples.data();
    conversion.len = static_cast<int>(size);
    if (conversion.needed && SDL_ConvertAudio(&conversion) < 0) {
        return std::nullopt;
    }
    // Cuts off that spare room. len_cvt holds the converted size only if a conversion ran;
    // otherwise the source size stands.
    samples.resize(static_cast<size_t>(conversion.needed ? conversion.len_cvt : size));
    return samples;
}

float SecondsOf(std::span<const std::uint8_t> samples) {
    // A frame is 2 sides of 2 bytes, so 176400 bytes are 44100 frames, or 1 second. The
    // whole-number division leaves out an incomplete last frame.
    constexpr size_t kBytesPerFrame = AudioClip::kSides * sizeof(std::int16_t);
    return static_cast<float>(static_cast<double>(samples.size() / kBytesPerFrame) /
                              AudioClip::kSampleRate);
}

}  // namespace

// The contents behind a handle. A loaded clip fills either `samples` or `stream`, and a stream
// that is set is what marks it as streamed.
struct AudioClip::Data {
    std::string path;
    float length = 0;
    std::vector<std::uint8_t> samples;
    // Of a streamed clip, with the size that it had when it was loaded.
    OpenFile stream;
    Sint64 streamSize = 0;
};

namespace {

// The run's clips that were loaded by path.
struct LoadedClips {
    // Each entry is itself a handle, which keeps the clip's data alive as long as this service.
    // The transparent std::less<> allows a search by string_view without building a string.
    std::map<std::string, AudioClip, std::less<>> byPath;
};

}  // namespace

AudioClip AudioClip::Load(std::string_view path) {
    std::map<std::string, AudioClip, std::less<>>& loaded = Runtime::Service<LoadedClips>().byPath;
    if (const auto known = loaded.find(path); known != loaded.end()) {
        return known->second;
    }
    const std::optional<std::filesystem::path> file = Resources::Find(path, ".wav");
    // A missing clip is not remembered, so the next Load of that path searches again.
    if (!file) {
        return {};
    }
    const std::optional<float> length = LengthOfFile(*file);
    if (!length) {
        throw ContentError(path, "is not a playable WAV file");
    }
    auto data = std::make_shared<Data>(Data{.path = std::string(path), .length = *length});
    // A clip of exactly 10 seconds is still decoded into memory.
    if (*length > kLongestInMemory) {
        data->stream.reset(SDL_RWFromFile(file->c_str(), "rb"));
        // A failed open and a size that SDL cannot tell both end as a negative number, so one test
        // covers them.
        data->streamSize = data->stream ? SDL_RWsize(data->stream.get()) : -1;
        if (data->streamSize < 0) {
            throw ContentError(path, "cannot be opened");
        }
    } else {
        std::optional<std::vector<std::uint8_t>> samples = Decode(ReadFile(*file).value_or(""));
        if (!samples || samples->empty()) {
            throw ContentError(path, "is not a playable WAV file");
        }
        // Replaces the length worked out from the header, so that Length agrees with the converted
        // samples that will be played.
        data->length = SecondsOf(*samples);
        data->samples = std::move(*samples);
    }
    AudioClip clip;
    clip._data = std::move(data);
    return loaded.emplace(path, clip).first->second;
}

AudioClip AudioClip::FromWav(std::string_view bytes) {
    AudioClip clip;
    // The header check comes first because it admits only the three plain kinds. SDL can also
    // decode some compressed ones, which would otherwise get through.
    if (!LengthOf(bytes)) {
        return clip;
    }
    if (std::optional<std::vector<std::uint8_t>> samples = Decode(bytes);
        samples && !samples->empty()) {
        const float length = SecondsOf(*samples);
        clip._data = std::make_shared<Data>(Data{.length = length, .samples = std::move(*samples)});
    }
    return clip;
}

bool AudioClip::operator==(const AudioClip& other) const {
    // Shared data settles it for two empty handles and for a streamed clip against itself. Clips
    // in memory are compared byte by byte, so the same sound loaded from two paths is equal.
    if (_data == other._data) {
        return true;
    }
    return !IsStreamed() && !other.IsStreamed() && std::ranges::equal(Samples(), other.Samples());
}

float AudioClip::Length() const {
    return DataOrEmpty().length;
}

const std::string& AudioClip::Path() const {
    return DataOrEmpty().path;
}

bool AudioClip::IsStreamed() const {
    return DataOrEmpty().stream != nullptr;
}

std::span<const std::uint8_t> AudioClip::Samples() const {
    return DataOrEmpty().samples;
}

SDL_RWops* AudioClip::StreamFromStart() const {
    SDL_RWops* stream = DataOrEmpty().stream.get();
    if (!stream) {
        return nullptr;
    }
    // An earlier playing leaves the position anywhere, hence the seek. The clip still owns the
    // file, so the caller must not close it.
    if (SDL_RWsize(stream) != DataOrEmpty().streamSize || SDL_RWseek(stream, 0, RW_SEEK_SET) != 0) {
        Log::Error("The file of the clip \"{}\" has changed since it was loaded", Path());
        return nullptr;
    }
    return stream;
}

const AudioClip::Data& AudioClip::DataOrEmpty() const {
    // Path returns a reference, which for an empty handle needs an object that outlives the call.
    static const Data kEmpty;
    return _data ? *_data : kEmpty;
}

}  // namespace snug
