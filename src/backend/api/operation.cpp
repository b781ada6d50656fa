/*
 * Wraps plain callbacks into the handler shapes that an ApiCall takes, and passes finished calls
 * to the one TarnEngine instance; each wrapper owns its callback, so it can outlive the caller.
 */
#include "backend/api/operation.h"

#include "backend/api/api_error_code.h"
#include "backend/api/api_utils.h"
#include "backend/tarn_engine.h"

namespace snug {

ApiError LoggingError(ApiError next) {
    return [next = std::move(next)](int status) {
        ApiUtils::Log("Error: {}", status);
        CallIfGiven(next, status);
    };
}

ApiError WithoutStatus(ApiAction action) {
    return [action = std::move(action)](int) { CallIfGiven(action); };
}

// The cast checks nothing, so a handler can be given a number that ApiErrorCode does not name.
ApiError WithErrorCode(ApiCodeError handler) {
    return [handler = std::move(handler)](int status) {
        CallIfGiven(handler, static_cast<ApiErrorCode>(status));
    };
}

ApiAction LoggingTimeout(ApiAction next) {
    return [next = std::move(next)] {
        ApiUtils::Log("Api call is timeout");
        CallIfGiven(next);
    };
}

void SendThroughEngine(const BaseRequest& request, ApiCall call) {
    TarnEngine::instance->SendApi(request, std::move(call));
}

}  // namespace snug
