/*
 * Turns the marked fields of a record into labelled user-data rows or into JSON objects.
 * `DescriptionOf` joins a field's type name and its name into one text, and the lookups split that
 * text again to find the field, so both sides depend on the same single blank. The three attribute
 * types share `RowOf` and differ in their labels and type names. Finished rows can be joined into
 * one JSON object by `ConvertListToJson`. Nothing is kept between calls.
 */
#include "model/base/attributes.h"

#include <cctype>

#include "model/util/array_helper.h"
#include "model/util/text.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace snug {
namespace {

// "System.Int32 level" gives "level", and a text without a blank gives an empty name. The result
// is a view into the description, so it must not outlive that text.
std::string_view NameIn(std::string_view description) {
    const std::vector<std::string_view> words = Split(description, ' ');
    return words.size() > 1 ? words[1] : "";
}

// The list of fields is local, but the returned value points into the record and stays usable as
// long as the record does. An unknown name throws, so a mark with a misspelt field shows up at its
// first use.
FieldValue FieldNamed(const BaseModel& record, std::string_view name) {
    const std::vector<Field> fields = record.Fields();
    if (const Field* field = FindBy(fields, &Field::name, name)) {
        return field->value;
    }
    throw std::invalid_argument(fmt::format("{} has no field \"{}\"", record.TypeName(), name));
}

// These are .NET type names. None of them contains a blank, which `NameIn` relies on. A list adds
// "[]" to its element's name, as in "System.Int32[]", and `IsArrayMember` looks for just that
// ending.
std::string FullTypeName(const FieldType& type) {
    switch (type.kind) {
        case FieldKind::Bool:
            return "System.Boolean";
        case FieldKind::Int:
            return "System.Int32";
        case FieldKind::Long:
            return "System.Int64";
        case FieldKind::Float:
            return "System.Single";
        case FieldKind::Double:
            return "System.Double";
        case FieldKind::Text:
            return "System.String";
        case FieldKind::Date:
            return "System.DateTime";
        case FieldKind::List:
            return FullTypeName(*type.element) + "[]";
        default:
            return "System.Object";
    }
}

std::string DescriptionOf(const BaseModel& record, const FieldMark& mark) {
    return FullTypeName(*FieldNamed(record, mark.field).type) + " " + std::string(mark.field);
}

// The text form differs from JSON in places: a bool is "True" or "False", and a list of 3 and 5 is
// "3, 5, ". `RowOf` splits a list's text at those commas, so the separator and the split must
// change together.
std::string TextOf(FieldValue value) {
    switch (value.type->kind) {
        case FieldKind::Text:
            return value.As<std::string>();
        case FieldKind::Bool:
            return value.As<bool>() ? "True" : "False";
        case FieldKind::Float:
            return FloatToText(value.As<float>());
        case FieldKind::List: {
            std::string text;
            for (size_t i = 0; i < value.Size(); ++i) {
                text += TextOf(value.At(i)) + ", ";
            }
            return text;
        }
        default: {
            JsonWriter writer;
            WriteField(value, writer);
            return writer.Take();
        }
    }
}

// The prefix "LeaderBoard_", the class "Stats" and "System.Int32 exp" give
// "LeaderBoard_Stats_exp". Without a member name the whole label is empty, prefix included.
std::string Label(std::string_view prefix, std::string_view className,
                  std::string_view memberName) {
    const std::string_view name = NameIn(memberName);
    return name.empty() ? "" : fmt::format("{}{}_{}", prefix, className, name);
}

// For "System.Int32[] levels" holding 0, 0 and 7, the pieces at 0 and 1 are passed over, and the
// row's label ends in "_2". A field that is no array always gives a row, even when its value is 0.
template <class Attribute>
std::optional<UserData> RowOf(const BaseModel& obj, std::string_view className,
                              std::string_view memberName) {
    const std::string type(Attribute::target);
    const std::string label = Attribute::FieldLabel(className, memberName);
    const std::string value = TarnAttributeHelper::GetMemberValue(obj, memberName);
    if (!TarnAttributeHelper::IsArrayMember(obj, memberName)) {
        return UserData(label, value, type);
    }
    const std::vector<std::string_view> pieces = Split(value, ',');
    for (size_t i = 0; i < pieces.size(); ++i) {
        // The separator after the last element leaves a blank piece at the end. Without the test
        // for empty text, an array of zeros would give a row for that piece instead of none.
        if (const std::string_view piece = Trim(pieces[i]); !piece.empty() && piece != "0") {
            return UserData(fmt::format("{}_{}", label, i), std::string(pieces[i]), type);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string ExtractFieldAttribute::FieldLabel(std::string_view className,
                                              std::string_view memberName) {
    // These labels go without "Field_", which `FieldLabelTarn` adds.
    return Label("", className, memberName);
}

std::optional<UserData> ExtractFieldAttribute::ExtractUserDataFields(const BaseModel& obj,
                                                                     std::string_view className,
                                                                     std::string_view memberName) {
    return RowOf<ExtractFieldAttribute>(obj, className, memberName);
}

std::string FBLeaderBoardAttribute::FieldLabel(std::string_view className,
                                               std::string_view memberName) {
    return Label(fieldPrefix, className, memberName);
}

std::optional<UserData> FBLeaderBoardAttribute::ExtractUserDataFields(const BaseModel& obj,
                                                                      std::string_view className,
                                                                      std::string_view memberName) {
    std::optional<UserData> row = RowOf<FBLeaderBoardAttribute>(obj, className, memberName);
    // `RowOf` returns a row for every field that is no array, so the row can be read here. An
    // array of zeros has none, and reading it would be undefined.
    if (!TarnAttributeHelper::IsArrayMember(obj, memberName)) {
        Log::Info("Add leaderboard field: {}", row->ToJson());
    }
    return row;
}

std::string FBUserPropertyAttribute::FieldLabel(std::string_view className,
                                                std::string_view memberName) {
    return TarnAttributeHelper::FieldLabelFirebase(className, memberName);
}

std::optional<UserData> FBUserPropertyAttribute::ExtractUserDataFields(
    const BaseModel& obj, std::string_view className, std::string_view memberName) {
    return RowOf<FBUserPropertyAttribute>(obj, className, memberName);
}

std::vector<UserData> TarnAttributeHelper::ExtractUserDataFields(
    const BaseModel& obj, std::optional<FieldMarker> typeFilter) {
    std::vector<UserData> rows;
    for (const FieldMark& mark : obj.Marks()) {
        // Without a filter, or with `ExtractField`, the result is the same. A filter for either
        // other marker gives an empty list.
        if (mark.marker != FieldMarker::ExtractField || (typeFilter && typeFilter != mark.marker)) {
            continue;
        }
        if (auto row = ExtractFieldAttribute::HandleAttribute(obj, obj.TypeName(),
                                                              DescriptionOf(obj, mark))) {
            rows.push_back(std::move(*row));
        }
    }
    return rows;
}

// Here any marker can be asked for, and the values keep their JSON types: an array stays whole
// instead of being cut down to one element.
Json TarnAttributeHelper::ExtractRawFields(const BaseModel& obj, FieldMarker attribute) {
    Json values = Json::Object();
    for (const FieldMark& mark : obj.Marks()) {
        if (mark.marker == attribute) {
            values.Set(mark.field, FieldToJson(FieldNamed(obj, mark.field)));
        }
    }
    return values;
}

Json TarnAttributeHelper::CopyMetaFields(const BaseModel& obj) {
    Json values = Json::Object();
    for (const FieldMark& mark : obj.Marks()) {
        // A field marked only for the leaderboard is left out. One with both other marks is set
        // twice under the same key, with the same value.
        if (mark.marker != FieldMarker::FBLeaderBoard) {
            const std::string description = DescriptionOf(obj, mark);
            values.Set(description, GetMemberObject(obj, description));
        }
    }
    return values;
}

// A description without a name gives empty text, but a name that the record lacks throws.
std::string TarnAttributeHelper::GetMemberValue(const BaseModel& src, std::string_view memberName) {
    const std::string_view name = NameIn(memberName);
    return name.empty() ? "" : TextOf(FieldNamed(src, name));
}

// There is no check for a missing name here, so such a description throws. `GetMemberObject` makes
// that check first.
Json TarnAttributeHelper::GetMemberValueObject(const BaseModel& src, std::string_view memberName) {
    return FieldToJson(FieldNamed(src, NameIn(memberName)));
}

Json TarnAttributeHelper::GetMemberObject(const BaseModel& src, std::string_view memberName) {
    return NameIn(memberName).empty() ? Json() : GetMemberValueObject(src, memberName);
}

bool TarnAttributeHelper::IsArrayMember(const BaseModel&, std::string_view memberName) {
    // Only the type part of the description decides; the record is not consulted. A description
    // written by hand therefore needs the "[]" for its field to be treated as an array.
    return Split(memberName, ' ')[0].ends_with("[]");
}

std::string TarnAttributeHelper::FieldLabelTarn(std::string_view className,
                                                std::string_view memberName) {
    return Label(ExtractFieldAttribute::fieldPrefix, className, memberName);
}

std::string TarnAttributeHelper::FieldLabelFirebase(std::string_view className,
                                                    std::string_view memberName) {
    // "PlayerStats" and "System.Int32 level" give "p_level". An empty class name makes `at` throw.
    // The cast is needed because `tolower` is undefined for negative char values.
    const auto initial =
        static_cast<char>(std::tolower(static_cast<unsigned char>(className.at(0))));
    return Label("", {&initial, 1}, memberName);
}

// Rows of level 7 and name Ann give {"level": 7, "name": "Ann"}. The text is joined in list order,
// so two rows of the same name both appear. An empty list gives {}.
std::string TarnAttributeHelper::ConvertListToJson(const std::vector<UserData>& list) {
    std::string members;
    for (const UserData& row : list) {
        members += members.empty() ? "" : ", ";
        members += Json(row.attr_name).Dump() + ": " + JsonValue(row.attr_value);
    }
    return "{" + members + "}";
}

std::string TarnAttributeHelper::JsonValue(std::string_view x) {
    // "12" stays as it is and "007" becomes 7, while "1.5" and "2147483648", which is one too
    // large for an int, are quoted.
    const std::optional<int> number = ParseInt(x);
    if (!number) {
        return Json(x).Dump();
    }
    // JSON has no "+7" or "007".
    return Json::Parse(x) ? std::string(x) : std::to_string(*number);
}

void TarnAttributeHelper::PrintExtractFieldInfo(const BaseModel& obj) {
    try {
        for (const FieldMark& mark : obj.Marks()) {
            if (mark.marker == FieldMarker::FBUserProperty) {
                Log::Debug("Extracted member: {}", DescriptionOf(obj, mark));
                Log::Debug("Attribute type: {}", EnumName(mark.attributeType));
            }
        }
    } catch (const std::exception& error) {
        // `DescriptionOf` throws for a mark whose field does not exist. That ends this listing,
        // but it must not stop the caller over a debug message.
        Log::Debug("An exception occurred: {}", error.what());
    }
}

}  // namespace snug
