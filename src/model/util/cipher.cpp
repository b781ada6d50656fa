#include "model/util/cipher.h"

#include <algorithm>
#include <stdexcept>

#include "model/util/text.h"
#include "platform/io/digest.h"

namespace snug {
namespace {

std::string Xor(std::string bytes, std::string_view key) {
    if (key.empty() && !bytes.empty()) {
        throw std::invalid_argument("The cipher key is empty");
    }
    for (size_t start = 0; start < bytes.size(); start += key.size()) {
        char* const block = bytes.data() + start;
        std::transform(block, block + std::min(key.size(), bytes.size() - start), key.data(), block,
                       std::bit_xor<char>());
    }
    return bytes;
}

}  // namespace

std::string Encipher(std::string_view plainText, std::string_view key) {
    return ToBase64(Xor(std::string(plainText), key));
}

std::optional<std::string> Decipher(std::string_view cipherText, std::string_view key) {
    std::optional<std::string> bytes = FromBase64(cipherText);
    if (!bytes) {
        return std::nullopt;
    }
    return ToValidUtf8(Xor(std::move(*bytes), key));
}

}  // namespace snug
