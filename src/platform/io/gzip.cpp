/*
 * Compresses and expands whole strings in memory with zlib, in the gzip framing. Both ways set up
 * a stream over the input, let `Drain` pull the output through a fixed buffer, and end the stream
 * before the result is returned or judged.
 */
#include "platform/io/gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <new>

namespace snug {
namespace {

constexpr int kLevel = 6;
constexpr int kMemoryLevel = 8;
constexpr int kGzipWindow = MAX_WBITS + 16;  // zlib's way to ask for the gzip framing

z_stream StreamOver(std::string_view bytes) {
    z_stream stream{};
    stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    return stream;
}

// Runs the stream until it stops or passes the limit, and gives zlib's last status.
int Drain(z_stream& stream, int (*step)(z_streamp, int), int flush, size_t limit,
          std::string& output) {
    std::array<char, 16384> chunk;
    int status = Z_OK;
    // A step that can get no further, as when the input is cut short, gives a status other than
    // `Z_OK` and so ends the loop. The output may pass the limit by up to one chunk.
    while (status == Z_OK && output.size() <= limit) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = chunk.size();
        status = step(&stream, flush);
        output.append(chunk.data(), chunk.size() - stream.avail_out);
    }
    return status;
}

}  // namespace

std::string Gzip(std::string_view bytes) {
    z_stream stream = StreamOver(bytes);
    if (deflateInit2(&stream, kLevel, Z_DEFLATED, kGzipWindow, kMemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::bad_alloc();
    }
    std::string zipped;
    Drain(stream, deflate, Z_FINISH, zipped.max_size(), zipped);
    deflateEnd(&stream);
    return zipped;
}

std::optional<std::string> Gunzip(std::string_view bytes, size_t limit) {
    z_stream stream = StreamOver(bytes);
    if (inflateInit2(&stream, kGzipWindow) != Z_OK) {
        throw std::bad_alloc();
    }
    std::string plain;
    const int status = Drain(stream, inflate, Z_NO_FLUSH, limit, plain);
    inflateEnd(&stream);
    // Both tests count: with a limit of 100, a stream of 5000 bytes ends in the first step with
    // `Z_STREAM_END`, yet is too large.
    if (status != Z_STREAM_END || plain.size() > limit) {
        return std::nullopt;
    }
    return plain;
}

}  // namespace snug
