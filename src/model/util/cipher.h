#pragma once

#include <optional>
#include <string>
#include <string_view>

// The repeating-key XOR cipher of the wire and the saved files, in Base64. It keeps text from being
// read at a glance, and no more. Both throw for an empty key, unless the text is empty too.
namespace snug {

std::string Encipher(std::string_view plainText, std::string_view key);
// None when the text is not Base64. Bytes that are not UTF-8 become U+FFFD.
std::optional<std::string> Decipher(std::string_view cipherText, std::string_view key);

}  // namespace snug
