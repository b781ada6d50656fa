/*
 * Reads an enumeration's members from the text of its declaration and looks them up in declared
 * order.
 */
#include "platform/core/enum.h"

#include "platform/core/text.h"

namespace snug {

// "Easy = 1, Medium, Hard" gives 1, 2 and 3: an explicit value resets the count. The empty entry
// after a trailing comma is passed over.
EnumTable::EnumTable(std::string_view declaration) {
    int next = 0;
    for (const std::string_view entry : Split(declaration, ',')) {
        const std::vector<std::string_view> sides = Split(entry, '=');
        if (sides.size() > 1) {
            next = ParseNumber<int>(Trim(sides[1])).value();
        }
        if (const std::string_view name = Trim(sides[0]); !name.empty()) {
            _members.push_back({name, next++});
        }
    }
}

// Where members share a value, the first declared gives the name.
std::string EnumTable::NameOf(int value) const {
    for (const Member& member : _members) {
        if (member.value == value) {
            return std::string(member.name);
        }
    }
    return std::to_string(value);
}

std::optional<int> EnumTable::ValueOf(std::string_view name) const {
    for (const Member& member : _members) {
        if (member.name == name) {
            return member.value;
        }
    }
    return std::nullopt;
}

}  // namespace snug
