#pragma once

#include <string>

#include "model/base/base_model.h"

// Records of a single value.
namespace snug {

template <class T>
struct TarnValue : BaseModel {
    explicit TarnValue(T initial = {}) : value(std::move(initial)) {}

    const T& Get() const { return value; }
    const T& Set(T newValue) { return value = std::move(newValue); }

    T value;
    SNUG_RECORD(TarnValue, BaseModel, value)
};

template <class T>
struct TarnNumber : TarnValue<T> {
    using TarnValue<T>::TarnValue;

    T Add(T delta) { return this->value += delta; }
};

struct TarnString : TarnValue<std::string> {
    using TarnValue::TarnValue;
    SNUG_RECORD(TarnString, TarnValue)
};

struct TarnBool : TarnValue<bool> {
    using TarnValue::TarnValue;
    SNUG_RECORD(TarnBool, TarnValue)
};

struct TarnFloat : TarnNumber<float> {
    using TarnNumber::TarnNumber;
    SNUG_RECORD(TarnFloat, TarnNumber)
};

struct TarnInt : TarnNumber<int> {
    using TarnNumber::TarnNumber;
    SNUG_RECORD(TarnInt, TarnNumber)
};

}  // namespace snug
