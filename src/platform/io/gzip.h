#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace snug {

constexpr size_t kMaxUnzippedBytes = 64 << 20;

std::string Gzip(std::string_view bytes);
// None when the bytes are not one whole gzip stream, or would grow beyond the limit.
std::optional<std::string> Gunzip(std::string_view bytes, size_t limit = kMaxUnzippedBytes);

}  // namespace snug
