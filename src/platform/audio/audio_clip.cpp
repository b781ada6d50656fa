#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>

#include "platform/core/resources.h"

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
    for (size_t at = kFileHeader; at + kChunkHeader <= head.size();) {
        const size_t size = NumberAt(head, at + 4, 4);
        if (size > total - at - kChunkHeader) {
            break;
        }
        if (head.substr(at, 4) == name) {
            return Chunk{at + kChunkHeader, size};
        }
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
    if (const std::optional<float> length = LengthOf(head, total); length || head.size() == total) {
        return length;
    }
    const std::optional<std::string> wav = ReadFile(file);
    return wav ? LengthOf(*wav) : std::nullopt;
}

}  // namespace

struct AudioClip::Data {
    std::string path;
    // A clip loaded by path is read from its file each time it starts to sound, so that a piece of
    // music costs no memory while it is only named, or while there is no speaker.
    std::filesystem::path file;
    std::string wav;
    float length = 0;
};

AudioClip AudioClip::Load(std::string_view path) {
    std::optional<std::filesystem::path> file = Resources::Find(path, ".wav");
    if (!file) {
        return {};
    }
    const std::optional<float> length = LengthOfFile(*file);
    if (!length) {
        throw ContentError(path, "is not a playable WAV file");
    }
    AudioClip clip;
    clip._data = std::make_shared<Data>(Data{std::string(path), std::move(*file), {}, *length});
    return clip;
}

AudioClip AudioClip::FromWav(std::string bytes) {
    AudioClip clip;
    if (const std::optional<float> length = LengthOf(bytes)) {
        clip._data = std::make_shared<Data>(Data{{}, {}, std::move(bytes), *length});
    }
    return clip;
}

bool AudioClip::operator==(const AudioClip& other) const {
    if (_data == other._data) {
        return true;
    }
    if (!File().empty() && File() == other.File()) {
        return true;
    }
    // Before reading a file of megabytes: clips of other lengths hold other samples.
    return Length() == other.Length() && Wav() == other.Wav();
}

float AudioClip::Length() const {
    return DataOrEmpty().length;
}

const std::string& AudioClip::Path() const {
    return DataOrEmpty().path;
}

std::string AudioClip::Wav() const {
    const Data& data = DataOrEmpty();
    return data.file.empty() ? data.wav : ReadFile(data.file).value_or("");
}

const std::filesystem::path& AudioClip::File() const {
    return DataOrEmpty().file;
}

const AudioClip::Data& AudioClip::DataOrEmpty() const {
    static const Data kEmpty;
    return _data ? *_data : kEmpty;
}

}  // namespace snug
