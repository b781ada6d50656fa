#include "backend/api/api_utils.h"

#include <algorithm>
#include <array>
#include <regex>

#include "backend/engine/engine_settings.h"
#include "backend/tarn_engine.h"
#include "model/util/cipher.h"
#include "model/util/text.h"
#include "model/util/time_text.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/io/device.h"
#include "platform/io/digest.h"
#include "platform/io/gzip.h"

namespace snug {
namespace {

constexpr size_t kApiKeyLength = 8;
constexpr size_t kShortestFacebookId = 12;
// No address is longer, and matching a text without limit would exhaust the stack.
constexpr size_t kLongestMatchedText = 320;
constexpr std::string_view kRunningNumberPattern = "yyyyMMdd";

// The device's id logs a player in, and so do an address or a Facebook id on a backend that trusts
// social logins. The request key is part of the saved user's cipher key.
constexpr std::array<std::string_view, 15> kCredentials = {
    "Token", "Password", "EmailToken", "OrvoAdminToken", "NotificationToken", "ApiKey",
    "UUID",  "Email",    "FacebookId", "password",       "email_token",       "notification_token",
    "uuid",  "email",    "facebook_id"};

void MaskCredentials(Json& value) {
    if (value.IsArray()) {
        std::ranges::for_each(value.AsArray(), MaskCredentials);
    } else if (value.IsObject()) {
        for (auto& [name, member] : value.AsObject()) {
            if (std::ranges::find(kCredentials, name) == kCredentials.end()) {
                MaskCredentials(member);
            } else {
                member = ApiUtils::Mask(member.IsString() ? member.AsString() : member.Dump());
            }
        }
    }
}

bool Matches(std::string_view text, const std::regex& pattern) {
    return text.size() <= kLongestMatchedText &&
           std::regex_match(text.begin(), text.end(), pattern);
}

template <class T>
T OrThrow(std::optional<T> value, const std::string& problem) {
    if (!value) {
        throw std::runtime_error(problem);
    }
    return std::move(*value);
}

std::string BytesOf(const std::filesystem::path& file) {
    return OrThrow(ReadFile(file), file.string() + " cannot be read");
}

}  // namespace

void ApiUtils::Write(snug::Log::Level level, std::string_view text) {
    snug::Log::Write(level, fmt::format("[Id-{}]: {}", TarnEngine::instanceId.load(), text));
}

std::string ApiUtils::MaskJson(std::string_view json) {
    std::optional<Json> tree = Json::Parse(json);
    if (!tree) {
        return fmt::format("({} bytes that are not JSON)", json.size());
    }
    MaskCredentials(*tree);
    return tree->Dump();
}

std::string ApiUtils::EncryptStringWithKey(std::string_view plainText, std::string_view key) {
    return Encipher(plainText, key);
}

std::string ApiUtils::DecryptStringWithKey(std::string_view cipherText, std::string_view key) {
    return OrThrow(Decipher(cipherText, key), "The cipher text is not Base64");
}

std::string ApiUtils::EncodeXor(std::string_view text) {
    return EncryptStringWithKey(text, EngineSettings::Get().ApplicationSecretKey);
}

std::string ApiUtils::DecodeXor(std::string_view cipherText) {
    return DecryptStringWithKey(cipherText, EngineSettings::Get().ApplicationSecretKey);
}

std::string ApiUtils::Md5Sum(std::string_view text) {
    return Md5Hex(text);
}

std::string ApiUtils::GenerateApiKey(std::string_view uuid, std::string_view apiVersion) {
    return Md5Sum(EncodeXor(uuid).append(apiVersion)).substr(0, kApiKeyLength);
}

std::string ApiUtils::GenerateGuid() {
    // Version 4: random but for the "4" and the two variant bits.
    const std::string hex = SecureRandomHex(16);
    const char variant = "89ab"[std::stoi(hex.substr(16, 1), nullptr, 16) % 4];
    return fmt::format("{}-{}-4{}-{}{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(13, 3),
                       variant, hex.substr(17, 3), hex.substr(20));
}

std::string ApiUtils::GetDeviceID() {
    return Device::Get().uniqueIdentifier;
}

bool ApiUtils::IsValidEmail(std::string_view text) {
    static const std::regex kEmail(
        R"(^([a-zA-Z0-9_\-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([a-zA-Z0-9\-]+\.)+)))"
        R"(([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$)");
    return Matches(text, kEmail);
}

bool ApiUtils::IsValidFacebookId(std::string_view text) {
    return text.size() >= kShortestFacebookId &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool ApiUtils::IsValidAppleToken(std::string_view text) {
    static const std::regex kToken(R"(^([0-9]{6}\.[0-9a-f]{32}\.[0-9]{4})$)");
    return Matches(text, kToken);
}

std::string ApiUtils::TimeToString(DateTime time) {
    return UtcTimeText(time);
}

DateTime ApiUtils::StringToTime(std::string_view text) {
    return ParseServerTime(text);
}

int ApiUtils::TimeToRunningNumber(DateTime time) {
    return ParseInt(time.Format(kRunningNumberPattern)).value();
}

DateTime ApiUtils::RunningNumberToDate(int runningNumber) {
    const std::string digits = std::to_string(runningNumber);
    return OrThrow(DateTime::Parse(digits, kRunningNumberPattern, Zone::Local),
                   digits + " is no date");
}

std::optional<std::string> ApiUtils::ReadDataFile(std::string_view file) {
    const std::string path = Runtime::Options().dataFolder.string().append(file);
    std::optional<std::string> bytes = ReadFile(path);
    if (!bytes) {
        LogError("{} cannot be read", path);
    }
    return bytes;
}

std::string ApiUtils::ZipFileToStream(const std::filesystem::path& filename) {
    Log("Zip file: {}", filename.string());
    return Gzip(BytesOf(filename));
}

std::string ApiUtils::UnzipStreamToString(std::string_view bytes) {
    return ToValidUtf8(OrThrow(Gunzip(bytes), "The bytes are not gzip"));
}

int64_t ApiUtils::CheckSum(std::string_view bytes) {
    return Crc32(bytes);
}

int64_t ApiUtils::CheckSumOfFile(const std::filesystem::path& filename) {
    return CheckSum(BytesOf(filename));
}

std::string_view ApiUtils::FirstCharacters(std::string_view text, size_t count) {
    for (size_t at = 0; at < text.size(); ++at) {
        const bool startsCharacter = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (startsCharacter && count-- == 0) {
            return text.substr(0, at);
        }
    }
    return text;
}

std::optional<Json> ApiUtils::ParseJson(std::optional<std::string_view> data) {
    std::string problem = "data null";
    std::optional<Json> tree = data ? Json::Parse(*data, &problem) : std::nullopt;
    if (!tree) {
        LogError("TarnApi.ApiUtilsParseJson: {}", problem);
    }
    return tree;
}

}  // namespace snug
