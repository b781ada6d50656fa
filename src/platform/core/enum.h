#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Declares an `enum class` whose members know their names, however many there are. Use it at
// namespace scope; explicit values must be decimal literals.
//
//     SNUG_ENUM(HardType, Easy = 1, Medium, Hard);
#define SNUG_ENUM(Type, ...)                                             \
    enum class Type { __VA_ARGS__ };                                     \
    [[maybe_unused]] inline const ::snug::EnumTable& EnumTableOf(Type) { \
        static const ::snug::EnumTable table(#__VA_ARGS__);              \
        return table;                                                    \
    }                                                                    \
    static_assert(true)

namespace snug {

// The members of one enumeration, in declared order.
class EnumTable {
public:
    struct Member {
        std::string_view name;
        int value;
    };

    explicit EnumTable(std::string_view declaration);

    const std::vector<Member>& Members() const { return _members; }
    std::string NameOf(int value) const;
    std::optional<int> ValueOf(std::string_view name) const;

private:
    std::vector<Member> _members;
};

template <class E>
concept NamedEnum = requires(E value) {
    EnumTableOf(value);
};

// The member's name, or the number in decimal when no member has that value.
template <NamedEnum E>
std::string EnumName(E value) {
    return EnumTableOf(value).NameOf(static_cast<int>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    const std::optional<int> value = EnumTableOf(E{}).ValueOf(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
const std::vector<E>& EnumValues() {
    static const std::vector<E> values = [] {
        std::vector<E> all;
        for (const EnumTable::Member& member : EnumTableOf(E{}).Members()) {
            all.push_back(static_cast<E>(member.value));
        }
        return all;
    }();
    return values;
}

// The member of `To` that has the same name as `value`, if there is one.
template <NamedEnum To, NamedEnum From>
std::optional<To> SameNamed(From value) {
    return ParseEnum<To>(EnumName(value));
}

}  // namespace snug
