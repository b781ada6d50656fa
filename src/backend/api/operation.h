#pragma once

#include <string>
#include <type_traits>

#include "backend/api/api_call.h"

// The one path by which the facade's operations are sent. Their replies are queued.
namespace snug {

// Error handlers. The first logs "Error: " and the status, and then calls `next`.
ApiError LoggingError(ApiError next = {});
ApiError WithoutStatus(ApiAction action);
ApiError WithErrorCode(ApiCodeError handler);
// Logs "Api call is timeout", and then calls `next`.
ApiAction LoggingTimeout(ApiAction next = {});

void SendThroughEngine(const BaseRequest& request, ApiCall call);

// A call whose error handler has no use for the reply.
template <class Response>
ApiCall CallOf(std::string apiName, ApiResult<Response> onReply, ApiError onError,
               ApiAction onTimeout, bool isQueueTask = true) {
    return ApiCall::For<Response>(
        std::move(apiName), std::move(onReply),
        [onError](int status, const Response*) { CallIfGiven(onError, status); },
        std::move(onTimeout), isQueueTask);
}

// Hands on the whole reply.
template <class Response>
void Exchange(std::string apiName, const BaseRequest& request, ApiResult<Response> onReply,
              ApiError onError = {}, ApiAction onTimeout = {}, bool isQueueTask = true) {
    SendThroughEngine(request,
                      CallOf<Response>(std::move(apiName), std::move(onReply), std::move(onError),
                                       std::move(onTimeout), isQueueTask));
}

// Hands on one field of the reply.
template <class Response, class Value>
void Ask(std::string apiName, const BaseRequest& request, Value Response::*field,
         std::type_identity_t<ApiResult<Value>> onValue, ApiError onError = {},
         ApiAction onTimeout = {}, bool isQueueTask = true) {
    Exchange<Response>(
        std::move(apiName), request,
        [field, onValue](const Response& reply) { CallIfGiven(onValue, reply.*field); },
        std::move(onError), std::move(onTimeout), isQueueTask);
}

// Hands on only that it worked.
template <class Response>
void Tell(std::string apiName, const BaseRequest& request, ApiAction onDone = {},
          ApiError onError = {}, ApiAction onTimeout = {}) {
    Exchange<Response>(
        std::move(apiName), request, [onDone](const Response&) { CallIfGiven(onDone); },
        std::move(onError), std::move(onTimeout));
}

}  // namespace snug
