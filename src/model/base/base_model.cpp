/*
 * Converts any record to and from JSON by walking its list of fields, so a record needs no
 * conversion code of its own. The listed values point into the record: reading JSON writes through
 * them, and a list must not outlive its record. The value tracker is a separate JSON object that
 * these conversions neither write nor read.
 */
#include "model/base/base_model.h"

#include "model/base/attributes.h"
#include "model/util/array_helper.h"
#include "model/util/cipher.h"

namespace snug {

std::vector<Field> BaseModel::Fields() const {
    std::vector<Field> fields;
    ListFields(fields);
    return fields;
}

void BaseModel::AddFields(std::vector<Field>& fields, std::initializer_list<Field> more) {
    fields.insert(fields.end(), more);
}

const std::vector<FieldMark>& BaseModel::Marks() const {
    // Static, because the caller gets a reference that must outlive the call.
    static const std::vector<FieldMark> kNone;
    return kNone;
}

std::string BaseModel::ToJson() const {
    JsonWriter writer;
    WriteField(FieldValue::Of(*this), writer);
    return writer.Take();
}

std::string BaseModel::ToEncryptedJson(std::string_view key) const {
    return Encipher(ToJson(), key);
}

bool BaseModel::ReadJson(const Json& object) {
    bool fits = object.IsObject();
    for (const Field& field : Fields()) {
        const Json& member = object[field.name];
        if (!member.IsNull() && field.value.type->kind != FieldKind::Date) {
            // With `&=` the conversion runs even after an earlier member has failed. A
            // short-circuiting `&&` would leave all later fields unread.
            fits &= FieldFromJson(member, field.value);
        }
    }
    return fits;
}

bool BaseModel::ReadJsonText(std::string_view text) {
    const std::optional<Json> object = Json::Parse(text);
    if (!object || !object->IsObject()) {
        return false;
    }
    // The result is dropped on purpose of the contract: a member that does not fit keeps its
    // field's old value, and the text still counts as read.
    ReadJson(*object);
    return true;
}

// A missing key and a failed deciphering both end as empty text, from which `CreatFromEncryptJson`
// then makes no record.
std::string BaseModel::DecipherOrEmpty(std::string_view text, std::string_view key) {
    return key.empty() ? "" : Decipher(text, key).value_or("");
}

void BaseModel::SaveAttribute(std::string_view attributeName, std::string value) {
    const std::vector<Field> fields = Fields();
    const Field* field = FindBy(fields, &Field::name, attributeName);
    if (!field) {
        return;
    }
    if (field->value.type->kind != FieldKind::Text) {
        throw std::invalid_argument(std::string(attributeName) + " is not a text field");
    }
    field->value.As<std::string>() = std::move(value);
}

Json BaseModel::GetMemberValueObject(const BaseModel& src, std::string_view memberName) {
    return TarnAttributeHelper::GetMemberValueObject(src, memberName);
}

void BaseModel::Track(std::string_view key, FieldValue value) {
    Json tracker = _valueTracker ? *_valueTracker : Json();
    tracker.Set(key, FieldToJson(value));
    _valueTracker = std::make_shared<Json>(std::move(tracker));
}

bool BaseModel::ReadTracked(std::string_view key, FieldValue value) const {
    const Json* tracked = _valueTracker ? _valueTracker->Find(key) : nullptr;
    // A value that had to be converted does not come out as it went in.
    if (tracked && !(FieldFromJson(*tracked, value) && FieldToJson(value) == *tracked)) {
        throw std::invalid_argument("The tracked " + std::string(key) + " is of another type");
    }
    return tracked != nullptr;
}

void BaseModel::LoadValueTracker(const BaseModel& obj) {
    // This drops everything tracked before, including values from `SetMemberOldValue`. The new
    // keys are whole descriptions, such as "System.Int32 level", and must be asked for in that
    // form.
    _valueTracker = std::make_shared<Json>(TarnAttributeHelper::CopyMetaFields(obj));
}

std::string BaseModel::PrintValueTracker() const {
    std::string text;
    if (_valueTracker) {
        for (const auto& [key, value] : _valueTracker->AsObject()) {
            text += key + ": " + (value.IsString() ? value.AsString() : value.Dump()) + "\r\n";
        }
    }
    return text;
}

void JsonHelper::ReadArray(std::string_view json, FieldValue array) {
    // This text serves valid JSON of another kind, such as an object; for malformed text the
    // parser can put its own message here.
    std::string problem = "not an array";
    const std::optional<Json> items = Json::Parse(json, &problem);
    if (!items || !items->IsArray()) {
        throw JsonError(problem);
    }
    FieldFromJson(*items, array);
}

}  // namespace snug
