#include <cmath>

#include "backend/api/api_settings.h"
#include "backend/api/api_utils.h"
#include "backend/cache/runtime_parameters.h"
#include "backend/engine/engine_settings.h"
#include "backend/tarn_adaptor.h"
#include "backend/tarn_engine.h"
#include "platform/io/http.h"

namespace snug {
namespace {

constexpr double kRefreshSeconds = 120;
constexpr double kToleratedDriftSeconds = 600;

}  // namespace

DateTime TarnEngine::GetServerTimeStamp() {
    const DateTime now = Clock::Now();
    if (!settings.isWorkingOnline) {
        return now;
    }
    const auto serverTime =
        RuntimeParameters::GetInstance().GetParam<DateTime>(ApiSettings::API_SERVER_TIMESTAMP);
    if (std::abs(now.SecondsSince(_lastTimeStampUpdate)) >= kRefreshSeconds) {
        _lastTimeStampUpdate = now;
        TarnAdaptor::GetServerTimestamp();
    }
    const bool isDeviceOff = std::abs(now.SecondsSince(serverTime)) > kToleratedDriftSeconds;
    return serverTime != DateTime() && isDeviceOff ? serverTime : now;
}

void TarnEngine::CheckConnection(ApiResult<DateTime> onCompleteCallback, ApiAction onErrorCallback,
                                 ApiAction onTimeOutCallback) {
    TarnAdaptor::CheckConnection(std::move(onCompleteCallback), std::move(onErrorCallback),
                                 std::move(onTimeOutCallback));
}

void TarnEngine::TestTimerConnection() {
    for (size_t i = 0; i < _timeServerAddresses.size(); ++i) {
        Start(ProbeTimeServer(i));
    }
}

Routine TarnEngine::ProbeTimeServer(size_t addressIndex) {
    // A second apart, so that the probes do not slow each other down.
    co_await RealSeconds(static_cast<float>(addressIndex + 1));
    const std::string url = _timeServerAddresses[addressIndex];
    ApiUtils::Log("[TestTimerConnection]: start verify url {}", url);
    const DateTime start = Clock::Now();
    const std::shared_ptr<const HttpReply> reply = HttpClient::Get().Send(HttpRequest::Get(url));
    do {
        co_await NextFrame{};
    } while (!reply->IsDone());

    if (!reply->Succeeded() && reply->result != HttpResult::DataProcessingError) {
        ApiUtils::Log("[TestTimerConnection]: server failed ");
        co_return;
    }
    const double milliseconds = Clock::Now().SecondsSince(start) * 1000;
    ApiUtils::Log("[TestTimerConnection]: url: {} duration: {}", url, milliseconds);
    if (milliseconds < _minTimeServerDuration) {
        _minTimeServerDuration = milliseconds;
        _currentTimeServerId = addressIndex;
        ApiUtils::Log("[TestTimerConnection]: Select: {} as time server ", url);
    }
}

const std::string& TarnEngine::GetTimeServerAddress() const {
    return _timeServerAddresses[_currentTimeServerId];
}

void TarnEngine::MoveNextTimeServer() {
    _currentTimeServerId = (_currentTimeServerId + 1) % _timeServerAddresses.size();
}

}  // namespace snug
