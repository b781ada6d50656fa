#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/api/api_callbacks.h"
#include "model/base/base_model.h"
#include "model/records/api_cache.h"

// What every call to the backend is made of.
namespace snug {

// The header that starts every request. It fills itself from the runtime parameters.
struct BaseRequest : BaseModel {
    BaseRequest();

    // The bytes of a multipart upload, which are no part of the JSON.
    void SetUploadFile(std::string bytes) { _uploadFile = std::move(bytes); }
    const std::string& GetUploadFile() const { return _uploadFile; }

    std::string ApiVersion;
    std::string ApiKey;
    std::string UUID;
    std::string DeviceOS;
    std::string AppVersion;
    std::string GUID;
    std::string Token;
    std::string UserId;
    std::string SystemLanguage;
    std::shared_ptr<snug::ApiCache> ApiCache;
    SNUG_RECORD(BaseRequest, BaseModel, ApiVersion, ApiKey, UUID, DeviceOS, AppVersion, GUID, Token,
                UserId, SystemLanguage, ApiCache)

private:
    std::string _uploadFile;
};

// The base of every reply's payload.
struct BaseResponse : BaseModel {
    SNUG_RECORD(BaseResponse, BaseModel)
};

// What the transport reads of a reply, whatever its payload.
struct ReplyEnvelope : BaseResponse {
    virtual bool HasPayload() const = 0;
    // An empty record when the reply has none.
    virtual const BaseResponse& Payload() = 0;

    int code = 0;
    int status = 0;
    std::string error;
    std::optional<std::string> timestamp;
    ApiCache cache;
};

template <class T>
struct GenericResponse : ReplyEnvelope {
    bool HasPayload() const override { return data.has_value(); }
    const BaseResponse& Payload() override { return data ? *data : data.emplace(); }

    std::optional<T> data;
    SNUG_RECORD(GenericResponse, BaseResponse, code, status, error, data, timestamp, cache)
};

// One operation on its way: where its reply is read into, and who hears how it ended.
struct ApiCall {
    template <class T>
    static ApiCall For(std::string apiName, ApiResult<T> callback, ApiReplyError<T> errorCallback,
                       ApiAction timeoutCallback, bool isQueueTask) {
        return {std::move(apiName),
                std::make_shared<GenericResponse<T>>(),
                [callback = std::move(callback)](const BaseResponse& data) {
                    CallIfGiven(callback, static_cast<const T&>(data));
                },
                [errorCallback = std::move(errorCallback)](int status, const BaseResponse* data) {
                    CallIfGiven(errorCallback, status, static_cast<const T*>(data));
                },
                std::move(timeoutCallback),
                isQueueTask};
    }

    std::string apiName;
    std::shared_ptr<ReplyEnvelope> reply;
    ApiResult<BaseResponse> callback;
    ApiReplyError<BaseResponse> errorCallback;
    // No network, no answer in time, or an HTTP error status.
    ApiAction timeoutCallback;
    // Whether a reply's success or error waits its turn in the callback queue.
    bool isQueueTask = true;
    // An invalid session calls none of the above. This is for whoever cannot be left waiting.
    ApiAction sessionInvalidCallback = {};
};

}  // namespace snug
