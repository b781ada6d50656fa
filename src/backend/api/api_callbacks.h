#pragma once

#include <functional>
#include <utility>

// The shapes of the backend client's callbacks. Any of them may be left empty.
namespace snug {

enum class ApiErrorCode;

using ApiAction = std::function<void()>;
template <class T>
using ApiResult = std::function<void(const T&)>;
// The status is the backend's, -100 when refused before login, or -1 when no reply was usable.
using ApiError = std::function<void(int status)>;
using ApiCodeError = std::function<void(ApiErrorCode)>;
// The reply is null when the backend sent none with its status.
template <class Response>
using ApiReplyError = std::function<void(int status, const Response* reply)>;

template <class Signature, class... Args>
void CallIfGiven(const std::function<Signature>& callback, Args&&... args) {
    if (callback) {
        callback(std::forward<Args>(args)...);
    }
}

}  // namespace snug
