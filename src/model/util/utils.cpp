#include "model/util/utils.h"

#include "model/base/engine_link.h"
#include "model/util/cipher.h"
#include "model/util/time_text.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/input/input.h"
#include "platform/io/device.h"
#include "platform/io/digest.h"
#include "platform/io/http.h"

namespace snug {
namespace {

constexpr int kProbeTimeoutSeconds = 5;
constexpr int kHttpOk = 200;
constexpr int64_t kTicksPerDay = 24 * 3600 * DateTime::kTicksPerSecond;

int64_t DayOf(DateTime time) {
    return time.ticks / kTicksPerDay;
}

DateTime ServerTime() {
    return EngineLink::Get().serverTime();
}

}  // namespace

SNUG_COMPONENT(Utils, Component);

const std::array<std::string_view, Utils::kLanguageCount> Utils::languageName = {
    "Afrikaans",
    "Arabic",
    "Armenian",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    " Chinese (Simplified)",
    "Chinese (Traditional)",
    "Croatian",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Esperanto",
    "Estonian",
    "Filipino",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hindi",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Persian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "Serbian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swahili",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese"};

const std::array<std::string_view, Utils::kLanguageCount> Utils::languageCode = {
    "af", "ar", "hy", "be", "bg", "ca", "zh-CN", "zh-TW", "hr", "cs", "da", "nl",
    "en", "eo", "et", "tl", "fi", "fr", "de",    "el",    "iw", "hi", "hu", "is",
    "id", "it", "ja", "ko", "lv", "lt", "no",    "fa",    "pl", "pt", "ro", "ru",
    "sr", "sk", "sl", "es", "sw", "sv", "th",    "tr",    "uk", "vi"};

void Utils::OnCreated() {
    if (instance) {
        Owner().Remove();
    } else {
        instance = this;
    }
}

std::string Utils::Md5Sum(std::string_view strToEncrypt) {
    return Md5Hex(strToEncrypt);
}

std::string Utils::encrypt(std::string_view plainText, std::string_view key) {
    return Encipher(plainText, key);
}

std::string Utils::decrypt(std::string_view plainTextString, std::string_view secretKey) {
    std::optional<std::string> plainText = Decipher(plainTextString, secretKey);
    if (!plainText) {
        throw std::invalid_argument("The enciphered text is not Base64");
    }
    return std::move(*plainText);
}

std::string Utils::GetDeviceID() {
    return Device::Get().uniqueIdentifier;
}

bool Utils::CheckConnection() {
    const Json& url = Runtime::Settings()["ConnectionProbeUrl"];
    if (!url.IsString()) {
        return false;
    }
    const HttpReply reply =
        HttpClient::Get().SendAndWait(HttpRequest::Get(url.AsString(), kProbeTimeoutSeconds));
    return reply.Succeeded() && reply.status == kHttpOk;
}

bool Utils::IsPointerOverUIObject() {
    return Input::IsPointerOverInterface();
}

std::string Utils::GetTimeRemain() {
    const int64_t ticksLeft = kTicksPerDay - ServerTime().ticks % kTicksPerDay;
    const DateTime left{ticksLeft};
    const CalendarTime parts = left.In(Zone::Utc);
    if (parts.hour > 0) {
        return left.Format("HH:mm:ss");
    }
    if (parts.minute > 0) {
        return left.Format("mm:ss");
    }
    return parts.second > 0 ? left.Format("ss") : "00:00";
}

bool Utils::IsYesterDay(std::string_view t) {
    return IsYesterDay(t, ServerTime());
}

bool Utils::IsYesterDay(std::string_view t, DateTime serverTime) {
    const std::optional<DateTime> time = DateTime::Parse(t, kUtcTimePattern);
    return !time || DayOf(*time) < DayOf(serverTime);
}

bool Utils::IsToday(std::string_view t) {
    const std::optional<DateTime> time = DateTime::Parse(t, kUtcTimePattern);
    return !time || DayOf(*time) == DayOf(ServerTime());
}

}  // namespace snug
