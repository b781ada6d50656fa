#pragma once

#include <functional>
#include <string>
#include <variant>

namespace snug {

enum class ServiceStatus { Succeeded, Faulted, Cancelled };

// How a call to an outside service ended. `value` counts only on success.
template <class T = std::monostate>
struct ServiceResult {
    ServiceStatus status = ServiceStatus::Succeeded;
    T value{};
    std::string error;

    static ServiceResult Of(T value) { return {ServiceStatus::Succeeded, std::move(value), ""}; }
    static ServiceResult Fault(std::string error) {
        return {ServiceStatus::Faulted, T{}, std::move(error)};
    }

    bool IsSuccess() const { return status == ServiceStatus::Succeeded; }
};

// Called once, on a worker thread.
template <class T = std::monostate>
using Continuation = std::function<void(const ServiceResult<T>&)>;

}  // namespace snug
