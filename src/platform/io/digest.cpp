/*
 * Wraps OpenSSL and zlib so that callers pass and get plain strings. The MD5 and SHA-1 functions
 * share HexDigest, which, like SecureRandomHex, turns raw bytes into text through ToHex. A refusal
 * by the library to hash or to give random bytes is thrown, while Base64 text that cannot be
 * decoded gives an empty optional.
 */
#include "platform/io/digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <string>

namespace snug {
namespace {

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* WritableBytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

// The buffer has room for the largest digest and is cut to the size the library reports: MD5 gives
// 16 bytes and so 32 digits, SHA-1 gives 20 and so 40.
std::string HexDigest(const EVP_MD* algorithm, std::string_view bytes) {
    std::string digest(EVP_MAX_MD_SIZE, '\0');
    unsigned size = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), WritableBytes(digest), &size, algorithm, nullptr)) {
        throw std::runtime_error("The system's crypto library refused a digest");
    }
    digest.resize(size);
    return ToHex(digest);
}

}  // namespace

// Looking an algorithm up costs more than hashing a short row, so it is done once.
std::string Md5Hex(std::string_view bytes) {
    static const EVP_MD* const kMd5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return HexDigest(kMd5, bytes);
}

std::string Sha1Hex(std::string_view bytes) {
    static const EVP_MD* const kSha1 = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    return HexDigest(kSha1, bytes);
}

uint32_t Crc32(std::string_view bytes) {
    return static_cast<uint32_t>(crc32_z(0, Bytes(bytes), bytes.size()));
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // The byte must be unsigned: as a signed char, 0xE9 would be negative and its shift no valid
    // index. Here it gives "e" and then "9".
    for (unsigned char byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

std::string ToBase64(std::string_view bytes) {
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8. The
    // encoder also writes a closing zero, which falls on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(WritableBytes(text), Bytes(bytes), static_cast<int>(bytes.size()));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](unsigned char c) { return std::isspace(c); });
    // Counts from the first "=" to the end, so "ab=c" gives 2 and then fails the next test because
    // it does not end in "==".
    const size_t padding = digits.size() - std::min(digits.find('='), digits.size());
    const bool paddedAtEnd = digits.ends_with(std::string(padding, '='));
    // The decoder would drop a trailing '-' in silence.
    if (digits.size() % 4 != 0 || padding > 2 || !paddedAtEnd || digits.ends_with('-')) {
        return std::nullopt;
    }
    std::string bytes(digits.size() / 4 * 3, '\0');
    const int size =
        EVP_DecodeBlock(WritableBytes(bytes), Bytes(digits), static_cast<int>(digits.size()));
    if (size != static_cast<int>(bytes.size())) {
        return std::nullopt;
    }
    // The decoder counts padding as zero bytes. "TQ==" decodes to 3 bytes, and taking off its 2
    // paddings leaves the single "M".
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string SecureRandomHex(size_t byteCount) {
    std::string bytes(byteCount, '\0');
    // The buffer starts as zeros, so a failure must throw, or the caller would get a predictable
    // text.
    if (RAND_bytes(WritableBytes(bytes), static_cast<int>(byteCount)) != 1) {
        throw std::runtime_error("The system has no random numbers to give");
    }
    return ToHex(bytes);
}

bool SecretsMatch(std::string_view a, std::string_view b) {
    // The sizes must be compared first, since the comparison reads a.size() bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool IsWeakSecret(std::string_view secret) {
    constexpr size_t kShortest = 16;
    constexpr size_t kFewestKinds = 8;
    constexpr std::string_view kStandIns[] = {"token",    "secret",  "password",
                                              "changeme", "example", "admin"};
    // Lower case serves both tests below: "Token" is found as "token", and "aAbBcCdDaAbBcCdD"
    // counts as 4 different characters, not 8.
    std::string lower(secret);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::set<char> kinds(lower.begin(), lower.end());
    return secret.size() < kShortest || kinds.size() < kFewestKinds ||
           std::ranges::any_of(kStandIns, [&](std::string_view word) {
               return lower.find(word) != std::string::npos;
           });
}

}  // namespace snug
