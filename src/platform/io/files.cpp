#include "platform/io/files.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/core/resources.h"
#include "platform/core/text.h"
#include "platform/io/digest.h"

namespace snug {

void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ignored;  // opening the file reports it
    std::filesystem::create_directories(file.parent_path(), ignored);

    const std::string draft = file.string() + ".new";
    std::FILE* stream = std::fopen(draft.c_str(), "wbe");
    const bool isWritten = stream &&
                           (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, stream)) &&
                           std::fflush(stream) == 0 && fsync(fileno(stream)) == 0 &&
                           std::rename(draft.c_str(), file.c_str()) == 0;
    const int cause = errno;
    if (stream) {
        std::fclose(stream);
    }
    if (!isWritten) {
        std::remove(draft.c_str());
        throw std::runtime_error("Cannot write " + file.string() + ": " + std::strerror(cause));
    }
}

std::string LastingId(const std::filesystem::path& file) {
    constexpr size_t kIdBytes = 16;
    std::string id(Trim(ReadFile(file).value_or("")));
    if (id.empty()) {
        id = SecureRandomHex(kIdBytes);
        WriteWholeFile(file, id + "\n");
    }
    return id;
}

}  // namespace snug
