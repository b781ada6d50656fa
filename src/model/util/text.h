#pragma once

#include <optional>
#include <string>
#include <string_view>

// Texts as rows and caches hold them.
namespace snug {

// The text after the last "/", or all of it: the name under which a download is cached.
std::string LastPathSegment(std::string_view url);
// An address up to its path: "http://host:80".
std::string OriginOf(std::string_view url);
// The text with each byte that is no part of a UTF-8 character replaced by U+FFFD.
std::string ToValidUtf8(std::string_view text);
// A decimal 32-bit integer, which may have a sign and white space around it.
std::optional<int> ParseInt(std::string_view text);
// Up to seven significant digits: "12.5", "6.379888E+17".
std::string FloatToText(float value);

}  // namespace snug
