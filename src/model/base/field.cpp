#include "model/base/field.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "model/base/base_model.h"
#include "platform/core/text.h"

namespace snug {
namespace {

void WriteRecord(const BaseModel& record, JsonWriter& writer) {
    writer.BeginObject();
    for (const Field& field : record.Fields()) {
        if (field.value.type->kind != FieldKind::Date) {
            writer.PlainKey(field.name);
            WriteField(field.value, writer);
        }
    }
    writer.EndObject();
}

void WriteFloats(FieldValue value, JsonWriter& writer) {
    writer.BeginObject();
    for (size_t i = 0; i < value.type->axes.size(); ++i) {
        writer.PlainKey(value.type->axes.substr(i, 1));
        writer.Float(static_cast<const float*>(value.address)[i]);
    }
    writer.EndObject();
}

void WriteList(FieldValue list, JsonWriter& writer) {
    writer.BeginArray();
    for (size_t i = 0, size = list.Size(); i < size; ++i) {
        WriteField(list.At(i), writer);
    }
    writer.EndArray();
}

// A number, or a text that spells one; null for anything else.
Json NumberIn(const Json& json) {
    if (!json.IsString()) {
        return json.IsNumber() ? json : Json();
    }
    const std::string_view text = Trim(json.AsString());
    if (const auto whole = ParseNumber<int64_t>(text)) {
        return *whole;
    }
    const auto real = ParseNumber<double>(text);
    return real ? Json(*real) : Json();
}

// Copies bytes, since the target may be an enumeration.
template <class Number>
bool ReadNumber(const Json& json, void* target) {
    const Json number = NumberIn(json);
    if (number.IsNull()) {
        return false;
    }
    Number value{};
    if constexpr (std::is_floating_point_v<Number>) {
        value = static_cast<Number>(number.AsDouble());
        if (!std::isfinite(value)) {
            return false;
        }
    } else {
        constexpr double kBeyondLong = 0x1p63;
        if (!number.IsInt() && !(std::abs(number.AsDouble()) < kBeyondLong)) {
            return false;
        }
        const int64_t whole = number.IsInt() ? number.AsInt64() : std::llrint(number.AsDouble());
        if (!std::in_range<Number>(whole)) {
            return false;
        }
        value = static_cast<Number>(whole);
    }
    std::memcpy(target, &value, sizeof value);
    return true;
}

bool ReadFloats(const Json& object, FieldValue value) {
    bool fits = true;
    for (size_t i = 0; i < value.type->axes.size(); ++i) {
        const Json& axis = object[value.type->axes.substr(i, 1)];
        fits &= axis.IsNull() || ReadNumber<float>(axis, static_cast<float*>(value.address) + i);
    }
    return fits;
}

bool ReadList(const Json::Array& items, FieldValue list) {
    list.Reset(items.size());
    bool fits = true;
    for (size_t i = 0; i < items.size(); ++i) {
        // Whatever the text says, a list that was read holds no null pointer.
        if (list.type->element->kind == FieldKind::Maybe) {
            list.At(i).Reset(1);
        }
        fits &= FieldFromJson(items[i], list.At(i));
    }
    return fits;
}

bool HasShapeOf(const Json& json, const FieldType& type) {
    switch (type.kind) {
        case FieldKind::Maybe:
            return HasShapeOf(json, *type.element);
        case FieldKind::Record:
        case FieldKind::Floats:
            return json.IsObject();
        case FieldKind::List:
            return json.IsArray();
        case FieldKind::Bool:
            return json.IsBool();
        case FieldKind::Text:
            return json.IsString() || json.IsNumber() || json.IsBool();
        default:
            return json.IsString() || json.IsNumber();
    }
}

}  // namespace

void WriteField(FieldValue value, JsonWriter& writer) {
    switch (value.type->kind) {
        case FieldKind::Bool:
            return writer.Bool(value.As<bool>());
        case FieldKind::Int:
        case FieldKind::Enum: {
            int32_t number = 0;
            std::memcpy(&number, value.address, sizeof number);
            return writer.Int(number);
        }
        case FieldKind::Long:
            return writer.Int(value.As<int64_t>());
        case FieldKind::Float:
            return writer.Float(value.As<float>());
        case FieldKind::Double:
            return writer.Double(value.As<double>());
        case FieldKind::Text:
            return writer.String(value.As<std::string>());
        case FieldKind::Date:
            return writer.Int(value.As<DateTime>().ticks);
        case FieldKind::Floats:
            return WriteFloats(value, writer);
        case FieldKind::Record:
            return WriteRecord(value.Record(), writer);
        case FieldKind::List:
            return WriteList(value, writer);
        case FieldKind::Maybe:
            return value.Size() ? WriteField(value.At(0), writer)
                                : value.type->writeDefault(writer);
    }
}

Json FieldToJson(FieldValue value) {
    JsonWriter writer;
    WriteField(value, writer);
    return Json::Parse(writer.Take()).value();
}

bool FieldFromJson(const Json& json, FieldValue value) {
    if (!HasShapeOf(json, *value.type)) {
        return false;
    }
    switch (value.type->kind) {
        case FieldKind::Bool:
            value.As<bool>() = json.AsBool();
            return true;
        case FieldKind::Int:
        case FieldKind::Enum:
            return ReadNumber<int32_t>(json, value.address);
        case FieldKind::Long:
            return ReadNumber<int64_t>(json, value.address);
        case FieldKind::Float:
            return ReadNumber<float>(json, value.address);
        case FieldKind::Double:
            return ReadNumber<double>(json, value.address);
        case FieldKind::Text:
            value.As<std::string>() = json.IsString() ? json.AsString() : json.Dump();
            return true;
        case FieldKind::Date:
            return ReadNumber<int64_t>(json, &value.As<DateTime>().ticks);
        case FieldKind::Floats:
            return ReadFloats(json, value);
        case FieldKind::Record:
            return value.Record().ReadJson(json);
        case FieldKind::List:
            return ReadList(json.AsArray(), value);
        case FieldKind::Maybe:
            value.Reset(1);
            return FieldFromJson(json, value.At(0));
    }
    return false;
}

}  // namespace snug
