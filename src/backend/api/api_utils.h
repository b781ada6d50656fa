#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/clock.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace snug {

// The backend client's small tools. They keep no state, and are safe on any thread.
class ApiUtils {
public:
    // --- The log. Each line starts with "[Id-", the engine count and "]: ".

    template <class... Args>
    static void Log(fmt::format_string<Args...> format, Args&&... args) {
        Write(snug::Log::Level::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void LogError(fmt::format_string<Args...> format, Args&&... args) {
        Write(snug::Log::Level::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    // What the log shows of a token or key.
    static std::string_view Mask(std::string_view secret) { return secret.empty() ? "" : "***"; }
    // JSON text with every credential in it masked. Other text is only described.
    static std::string MaskJson(std::string_view json);
    static const char* BoolText(bool value) { return value ? "True" : "False"; }

    // --- The cipher. Deciphering throws for text that is not Base64.

    static std::string EncryptStringWithKey(std::string_view plainText, std::string_view key);
    static std::string DecryptStringWithKey(std::string_view cipherText, std::string_view key);
    // With the application's secret key.
    static std::string EncodeXor(std::string_view text);
    static std::string DecodeXor(std::string_view cipherText);
    // The backend has no use for public keys, so both give an empty text.
    static std::string RSAEncrypt(std::string_view /*input*/, std::string_view /*key*/) {
        return "";
    }
    static std::string RSADecrypt(std::string_view /*input*/, std::string_view /*key*/) {
        return "";
    }

    // --- Identity

    static std::string Md5Sum(std::string_view text);
    static std::string GenerateApiKey(std::string_view uuid, std::string_view apiVersion);
    static std::string GenerateGuid();
    static std::string GetDeviceID();
    static std::string GetDeviceType() { return "Android"; }

    static bool IsValidEmail(std::string_view text);
    static bool IsValidFacebookId(std::string_view text);
    static bool IsValidAppleToken(std::string_view text);

    // --- Times

    static std::string TimeToString(DateTime time);
    // The zero date for a text that is no time.
    static DateTime StringToTime(std::string_view text);
    // The UTC day as the number yyyyMMdd.
    static int TimeToRunningNumber(DateTime time);
    // Local midnight of that day. Throws for a number that is no date.
    static DateTime RunningNumberToDate(int runningNumber);

    // --- Bytes. Each throws for a file that cannot be read, or bytes that are not gzip.

    static std::string ZipFileToStream(const std::filesystem::path& filename);
    static std::string UnzipStreamToString(std::string_view bytes);
    // CRC-32.
    static int64_t CheckSum(std::string_view bytes);
    static int64_t CheckSumOfFile(const std::filesystem::path& filename);

    // A file of the data folder, named with its leading separator. None is logged as an error.
    static std::optional<std::string> ReadDataFile(std::string_view file);
    // The start of a UTF-8 text, never cut inside a character.
    static std::string_view FirstCharacters(std::string_view text, size_t count);
    // Logs an error and gives none for text that is not JSON.
    static std::optional<Json> ParseJson(std::optional<std::string_view> data);

private:
    static void Write(snug::Log::Level level, std::string_view text);
};

}  // namespace snug
