/*
 * Keeps the table of component classes, found by name or by C++ type. `Register` adds a row, which
 * the caller then fills in. Lookups of fields, messages and type names start at a class's own row
 * and climb through `Base()` until something matches or a base has no row.
 */
#include "platform/core/registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "platform/core/text.h"

namespace snug {
namespace {

// Filled before `main`, and only read afterwards.
struct Table {
    // A map's entries stay where they are as others are added, so the pointers in `byType` and the
    // references that `Register` hands out remain good.
    std::map<std::string_view, ComponentType> byName;
    std::unordered_map<const std::type_info*, const ComponentType*> byType;
};

// Made on first use, because registrations run while the statics of other source files are set up,
// in no fixed order between files.
Table& TheTable() {
    static Table table;
    return table;
}

template <class Entry>
Entry Lookup(const std::vector<std::pair<std::string_view, Entry>>& list, std::string_view name) {
    for (const auto& [key, entry] : list) {
        if (key == name) {
            return entry;
        }
    }
    return nullptr;
}

}  // namespace

std::string NameOfType(const std::type_info& type) {
    // The demangler allocates its result with malloc, hence `std::free`. It gives null when it
    // fails, and then the raw name is used.
    const std::unique_ptr<char, void (*)(void*)> full(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    return ReplaceAll(ReplaceAll(full ? full.get() : type.name(), "snug::", ""),
                      "(anonymous namespace)::", "");
}

ComponentType& ComponentType::Register(std::string_view name, const std::type_info& type) {
    // The table keeps only a view of the name, so the text must outlive it, as the macro's string
    // literals do.
    const auto [entry, isNew] = TheTable().byName.try_emplace(name);
    if (!isNew) {
        throw std::logic_error("two components are named " + std::string(name));
    }
    entry->second.name = name;
    TheTable().byType[&type] = &entry->second;
    return entry->second;
}

const ComponentType* ComponentType::Named(std::string_view name) {
    const auto entry = TheTable().byName.find(name);
    return entry == TheTable().byName.end() ? nullptr : &entry->second;
}

const ComponentType* ComponentType::Of(const std::type_info& type) {
    const auto entry = TheTable().byType.find(&type);
    return entry == TheTable().byType.end() ? nullptr : entry->second;
}

std::vector<std::string_view> ComponentType::AllNames() {
    std::vector<std::string_view> names;
    for (const auto& entry : TheTable().byName) {
        names.push_back(entry.first);
    }
    return names;
}

const ComponentType* ComponentType::Base() const {
    // Needs `base` to be set, which `RegisterComponent` does straight after `Register`. Null when
    // the base class has no row.
    return Of(*base);
}

ComponentType::FieldReader ComponentType::FindField(std::string_view field) const {
    const FieldReader own = Lookup(_fields, field);
    // The class's own entry is looked up first, so it hides one of the same name in a base.
    return own || !Base() ? own : Base()->FindField(field);
}

ComponentType::Receiver ComponentType::FindReceiver(std::string_view message) const {
    const Receiver own = Lookup(_receivers, message);
    return own || !Base() ? own : Base()->FindReceiver(message);
}

bool ComponentType::IsA(std::string_view typeName) const {
    return name == typeName || (Base() && Base()->IsA(typeName));
}

void ComponentType::Add(std::string_view field, FieldReader reader) {
    _fields.emplace_back(field, reader);
}

void ComponentType::Add(std::string_view message, Receiver receiver) {
    _receivers.emplace_back(message, receiver);
}

}  // namespace snug
