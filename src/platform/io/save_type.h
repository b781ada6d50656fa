#pragma once

#include <boost/describe/detail/pp_for_each.hpp>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/clock.h"

namespace snug {

// A stored value ends early or has another layout than its reader expects.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes values one after another, each behind a mark of its kind.
class SaveWriter {
public:
    void Write(bool value);
    void Write(int32_t value);
    void Write(int64_t value);
    void Write(float value);
    void Write(double value);
    void Write(const std::string& value);
    void Write(DateTime value);
    void BeginList(size_t count);
    void BeginRecord(std::string_view typeName);

    std::string TakeBytes() { return std::move(_bytes); }

private:
    void Append(char mark, uint64_t bits, size_t size);

    std::string _bytes;
};

// Reads what a SaveWriter wrote, and throws SaveError at anything else.
class SaveReader {
public:
    explicit SaveReader(std::string_view bytes) : _rest(bytes) {}

    void Read(bool& value);
    void Read(int32_t& value);
    void Read(int64_t& value);
    void Read(float& value);
    void Read(double& value);
    void Read(std::string& value);
    void Read(DateTime& value);
    size_t BeginList();
    void BeginRecord(std::string_view typeName);
    void ExpectEnd() const;

private:
    std::string_view Take(size_t size);
    uint64_t TakeBits(char mark, size_t size);

    std::string_view _rest;
};

// The serialiser of T in the save store. Plain values, enumerations, vectors, rotations, lists and
// shared pointers need nothing more; a record names its stored fields with SNUG_SAVE_TYPE.
template <class T>
struct SaveType {
    static void Write(const T& value, SaveWriter& writer) {
        if constexpr (std::is_enum_v<T>) {
            writer.Write(static_cast<int32_t>(value));
        } else if constexpr (requires { writer.Write(value); }) {
            writer.Write(value);
        } else if constexpr (requires { value.begin(); }) {
            writer.BeginList(value.size());
            for (const auto& element : value) {
                SaveType<typename T::value_type>::Write(element, writer);
            }
        } else if constexpr (requires { value.get(); }) {
            SaveType<typename T::element_type>::Write(*value, writer);
        } else {
            VisitFields(value, writer, [&]<class F>(const F& f) { SaveType<F>::Write(f, writer); });
        }
    }

    // Fields that are not stored keep what they hold.
    static void Read(SaveReader& reader, T& value) {
        if constexpr (std::is_enum_v<T>) {
            value = static_cast<T>(SaveType<int32_t>::Read(reader));
        } else if constexpr (requires { reader.Read(value); }) {
            reader.Read(value);
        } else if constexpr (requires { value.begin(); }) {
            value.clear();
            for (size_t left = reader.BeginList(); left > 0; --left) {
                value.push_back(SaveType<typename T::value_type>::Read(reader));
            }
        } else if constexpr (requires { value.get(); }) {
            using Element = typename T::element_type;
            value = std::make_shared<Element>(SaveType<Element>::Read(reader));
        } else {
            VisitFields(value, reader,
                        [&]<class F>(F& field) { SaveType<F>::Read(reader, field); });
        }
    }

    static T Read(SaveReader& reader) {
        T value{};
        Read(reader, value);
        return value;
    }

private:
    static void VisitFields(auto& value, auto& stream, auto visit) {
        if constexpr (requires { T::length(); }) {
            for (int axis = 0; axis < T::length(); ++axis) {
                visit(value[axis]);
            }
        } else {
            using Layout = decltype(SaveTypeOf(static_cast<const T*>(nullptr)));
            stream.BeginRecord(Layout::kTypeName);
            Layout::VisitStoredFields(value, visit);
        }
    }
};

#define SNUG_SAVED_FIELD(record, field) visit(record.field);

// Registers a record with the save store, after its struct. The fields are stored in this order:
//   SNUG_SAVE_TYPE(SaveType_Stat, Stat, statValueType, statValueModifier, maxValue, value);
#define SNUG_SAVE_TYPE(Serialiser, Record, ...)                               \
    struct Serialiser : ::snug::SaveType<Record> {                            \
        static constexpr std::string_view kTypeName = #Record;                \
        static void VisitStoredFields(auto& record, auto visit) {             \
            BOOST_DESCRIBE_PP_FOR_EACH(SNUG_SAVED_FIELD, record, __VA_ARGS__) \
        }                                                                     \
    };                                                                        \
    [[maybe_unused]] inline Serialiser SaveTypeOf(const Record*) {            \
        return {};                                                            \
    }                                                                         \
    static_assert(true)

}  // namespace snug
