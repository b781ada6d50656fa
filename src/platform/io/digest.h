#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Digests and byte encodings. Bytes travel in std::string. All are safe on any thread.
namespace snug {

// Digests come as lower-case hexadecimal text.
std::string Md5Hex(std::string_view bytes);
std::string Sha1Hex(std::string_view bytes);
// The CRC-32 of zip and gzip.
uint32_t Crc32(std::string_view bytes);

std::string ToHex(std::string_view bytes);
std::string ToBase64(std::string_view bytes);
// None unless the text is padded standard Base64; white space is skipped.
std::optional<std::string> FromBase64(std::string_view text);

// Unguessable hexadecimal text for tokens and names. It does not follow the game's seed.
std::string SecureRandomHex(size_t byteCount);
// Compares in a time that does not tell where two secrets differ.
bool SecretsMatch(std::string_view a, std::string_view b);
// A secret that guessing could find: shorter than 16 characters, of fewer than 8 different ones, or
// holding a word that stands in for a secret in examples, such as "token" or "changeme".
bool IsWeakSecret(std::string_view secret);

}  // namespace snug
