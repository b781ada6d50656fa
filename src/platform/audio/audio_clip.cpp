#include "platform/audio/audio_clip.h"

#include <cstdint>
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

// Empty when the chunk is missing or cut short.
std::string_view FindChunk(std::string_view wav, std::string_view name) {
    for (size_t at = kFileHeader; at + kChunkHeader <= wav.size();) {
        const size_t size = NumberAt(wav, at + 4, 4);
        if (size > wav.size() - at - kChunkHeader) {
            break;
        }
        if (wav.substr(at, 4) == name) {
            return wav.substr(at + kChunkHeader, size);
        }
        at += kChunkHeader + size + size % 2;
    }
    return {};
}

std::optional<float> LengthOf(std::string_view wav) {
    if (wav.size() < kFileHeader || !wav.starts_with("RIFF") || wav.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    const std::string_view format = FindChunk(wav, "fmt ");
    const std::string_view samples = FindChunk(wav, "data");
    if (format.size() < kFormatSize || samples.empty()) {
        return std::nullopt;
    }
    const uint32_t kind = NumberAt(format, 0, 2);
    const double framesPerSecond = NumberAt(format, 4, 4);
    const double bytesPerFrame = NumberAt(format, 12, 2);
    const bool isPlain =
        kind == kIntegerFormat || kind == kFloatFormat || kind == kExtensibleFormat;
    if (!isPlain || framesPerSecond == 0 || bytesPerFrame == 0) {
        return std::nullopt;
    }
    return static_cast<float>(samples.size() / bytesPerFrame / framesPerSecond);
}

}  // namespace

struct AudioClip::Data {
    std::string path;
    std::string wav;
    float length = 0;
};

AudioClip AudioClip::Load(std::string_view path) {
    std::optional<std::string> bytes = Resources::Read(path, ".wav");
    if (!bytes) {
        return {};
    }
    AudioClip clip = Make(std::string(path), std::move(*bytes));
    if (!clip) {
        throw ContentError(path, "is not a playable WAV file");
    }
    return clip;
}

AudioClip AudioClip::FromWav(std::string bytes) {
    return Make({}, std::move(bytes));
}

AudioClip AudioClip::Make(std::string path, std::string bytes) {
    AudioClip clip;
    if (const std::optional<float> length = LengthOf(bytes)) {
        clip._data = std::make_shared<Data>(Data{std::move(path), std::move(bytes), *length});
    }
    return clip;
}

bool AudioClip::operator==(const AudioClip& other) const {
    return _data == other._data || Wav() == other.Wav();
}

float AudioClip::Length() const {
    return DataOrEmpty().length;
}

const std::string& AudioClip::Path() const {
    return DataOrEmpty().path;
}

const std::string& AudioClip::Wav() const {
    return DataOrEmpty().wav;
}

const AudioClip::Data& AudioClip::DataOrEmpty() const {
    static const Data kEmpty;
    return _data ? *_data : kEmpty;
}

}  // namespace snug
