#include <algorithm>

#include "model/base/base_model.h"

namespace snug {
namespace {

bool IsRecord(const FieldType& type) {
    return type.kind == FieldKind::Maybe ? IsRecord(*type.element) : type.kind == FieldKind::Record;
}

Json ToEntry(std::string_view name, FieldValue value);

Json ListToEntry(std::string_view name, FieldValue list) {
    if (IsRecord(*list.type->element)) {
        Json::Array records;
        for (size_t i = 0; i < list.Size(); ++i) {
            records.push_back(ToEntry(name, list.At(i)));
        }
        return records;
    }
    Json::Members byPosition;
    for (size_t i = 0; i < list.Size(); ++i) {
        byPosition.emplace_back(std::to_string(i), FieldToJson(list.At(i)));
    }
    return byPosition;
}

Json ToEntry(std::string_view name, FieldValue value) {
    switch (value.type->kind) {
        case FieldKind::Maybe:
            if (value.Size() == 0) {
                throw std::invalid_argument("ToDictionary: " + std::string(name) + " is not set");
            }
            return ToEntry(name, value.At(0));
        case FieldKind::Record:
            return BaseModel::ToDictionary(value.Record());
        case FieldKind::Enum:
            return Json::Object({{"value__", FieldToJson(value)}});
        case FieldKind::List:
            return ListToEntry(name, value);
        default:
            return FieldToJson(value);
    }
}

void ReadRecord(const Json& dictionary, FieldValue value) {
    if (value.type->kind == FieldKind::Maybe) {
        value.Reset(1);
        value = value.At(0);
    }
    value.Record().ReadDictionary(dictionary);
}

void ReadRecordList(const Json& entry, FieldValue list) {
    if (!entry.IsArray() || !std::ranges::all_of(entry.AsArray(), &Json::IsObject)) {
        return;
    }
    list.Reset(entry.Size());
    for (size_t i = 0; i < entry.Size(); ++i) {
        ReadRecord(entry[i], list.At(i));
    }
}

void ReadPlainList(const Json& entry, FieldValue list) {
    Json items = entry.IsObject() ? Json::Array() : entry;
    if (entry.IsObject()) {
        for (const auto& [position, item] : entry.AsObject()) {
            items.Add(item);
        }
    }
    const Json before = FieldToJson(list);
    if (!FieldFromJson(items, list)) {
        FieldFromJson(before, list);
    }
}

void ReadEntry(const Json& entry, FieldValue value) {
    if (IsRecord(*value.type)) {
        if (entry.IsObject()) {
            ReadRecord(entry, value);
        }
    } else if (value.type->kind == FieldKind::List) {
        (IsRecord(*value.type->element) ? ReadRecordList : ReadPlainList)(entry, value);
    } else if (value.type->kind != FieldKind::Enum && value.type->kind != FieldKind::Bool) {
        // A flag is handed over as text, which it cannot hold, so it keeps its default.
        FieldFromJson(entry, value);
    }
}

}  // namespace

Json BaseModel::ToDictionary(const BaseModel& obj) {
    Json::Members entries;
    for (const Field& field : obj.Fields()) {
        entries.emplace_back(field.name, ToEntry(field.name, field.value));
    }
    return entries;
}

void BaseModel::ReadDictionary(const Json& input) {
    for (const Field& field : Fields()) {
        if (const Json* entry = input.Find(field.name)) {
            ReadEntry(*entry, field.value);
        }
    }
}

}  // namespace snug
