/*
 * Builds the whole WAV file in memory, header first and then the interleaved samples, and writes
 * it in one go.
 */
#include "wav_file.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace snug {
namespace {

// The types matter: Put writes as many bytes as its argument has, so these fix the width of the
// header's fields.
constexpr uint16_t kPcmFormat = 1;
constexpr uint16_t kChannels = 2;
constexpr uint16_t kBits = 16;
constexpr uint16_t kFrameBytes = kChannels * kBits / 8;
constexpr uint32_t kFormatBytes = 16;
constexpr uint32_t kHeaderBytes = 36;  // after the RIFF size

// Appends a number, lowest byte first.
template <typename Number>
void Put(std::string& bytes, Number number) {
    for (size_t i = 0; i < sizeof number; ++i) {
        bytes.push_back(static_cast<char>(number >> (8 * i)));
    }
}

}  // namespace

void WriteWav(const std::filesystem::path& file, const Stereo& frames) {
    // One second is 44100 frames of 4 bytes, so 176400, and the RIFF size becomes 176436.
    const auto dataBytes = static_cast<uint32_t>(frames.size() * kFrameBytes);
    std::string bytes = "RIFF";
    Put(bytes, kHeaderBytes + dataBytes);
    bytes += "WAVEfmt ";
    Put(bytes, kFormatBytes);
    Put(bytes, kPcmFormat);
    Put(bytes, kChannels);
    Put<uint32_t>(bytes, kSampleRate);
    Put<uint32_t>(bytes, kSampleRate * kFrameBytes);
    Put(bytes, kFrameBytes);
    Put(bytes, kBits);
    bytes += "data";
    Put(bytes, dataBytes);
    for (const auto& frame : frames) {
        for (const float sample : frame) {
            // Maps 1 to 32767 and -1 to -32767. Samples must already lie within that range, or
            // they would wrap round.
            Put(bytes, static_cast<uint16_t>(std::lrint(sample * INT16_MAX)));
        }
    }

    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    // Flushing here makes a late write error show in the test instead of being lost when the
    // stream closes.
    if (!(stream << bytes << std::flush)) {
        throw std::runtime_error(file.string() + ": cannot be written");
    }
}

}  // namespace snug
