/*
 * Holds values of mixed types in one map, guarded by one mutex. Reads copy the value out under the
 * lock, so callers work on it unlocked; a copied shared_ptr still leads to the same object. The
 * mutex is not recursive, so methods that read through GetParam take no lock themselves.
 */
#include "backend/cache/runtime_parameters.h"

#include "backend/api/api_settings.h"
#include "model/records/user.h"
#include "model/util/text.h"
#include "model/util/time_text.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

// The pointer form of any_cast gives null on a mismatch instead of throwing, so the types can be
// tried in turn. The match is exact: a bool gives its type's name, not its value.
std::string TextOf(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value)) {
        return *text;
    }
    if (const auto* number = std::any_cast<int>(&value)) {
        return std::to_string(*number);
    }
    if (const auto* time = std::any_cast<DateTime>(&value)) {
        return UtcTimeText(*time);
    }
    return value.has_value() ? NameOfType(value.type()) : "";
}

std::any ValueIn(const auto& table, std::string_view key) {
    const auto found = table.find(key);
    return found == table.end() ? std::any() : found->second;
}

}  // namespace

RuntimeParameters& RuntimeParameters::GetInstance() {
    return Runtime::Service<RuntimeParameters>();
}

void RuntimeParameters::SetParam(std::string_view key, std::any value) {
    const std::scoped_lock held(_lock);
    _container.insert_or_assign(std::string(key), std::move(value));
}

std::any RuntimeParameters::GetParam(std::string_view key) const {
    const std::scoped_lock held(_lock);
    return ValueIn(_container, key);
}

std::string RuntimeParameters::GetStringValule(std::string_view key) const {
    return TextOf(GetParam(key));
}

// Goes through the text, so a stored "12" and a stored 12 both give 12.
int RuntimeParameters::GetIntValule(std::string_view key) const {
    return ParseInt(GetStringValule(key)).value_or(0);
}

// Also true for a key whose value is empty, as a cache load that finds nothing leaves it.
bool RuntimeParameters::ExistKey(std::string_view key) const {
    const std::scoped_lock held(_lock);
    return _container.contains(key);
}

std::string RuntimeParameters::GetLoggedInUserId() const {
    const auto user = GetParam<std::shared_ptr<User>>(ApiSettings::LOGGED_IN_USER);
    return user ? user->id : "";
}

void RuntimeParameters::SetHashTableValue(std::string_view paramKey, std::string_view tableKey,
                                          std::any value) {
    Log::Info("SetHashtableValue: {} table key: {}", paramKey, tableKey);
    const std::scoped_lock held(_lock);
    // Makes the entry if it is absent. The cast below is to a reference, so the stored table is
    // edited and not a copy.
    std::any& table = _container[std::string(paramKey)];
    if (!table.has_value()) {
        table = Table();
    }
    std::any_cast<Table&>(table).insert_or_assign(std::string(tableKey), std::move(value));
}

std::any RuntimeParameters::GetHashTableValue(std::string_view paramKey,
                                              std::string_view tableKey) const {
    Log::Info("GetHashTableValue: {} table key: {}", paramKey, tableKey);
    // Searches a copy of the whole table, so the lock is already released.
    return ValueIn(GetParam<Table>(paramKey), tableKey);
}

void RuntimeParameters::RemoveHashtableValue(std::string_view paramKey, std::string_view tableKey) {
    const std::scoped_lock held(_lock);
    const auto found = _container.find(paramKey);
    if (found == _container.end()) {
        Log::Info("Key: {} not found.", tableKey);
        return;
    }
    // An absent table key changes nothing, and a table left empty keeps its own key.
    std::any_cast<Table&>(found->second).erase(std::string(tableKey));
}

std::string RuntimeParameters::ToString() const {
    const std::scoped_lock held(_lock);
    std::string text;
    for (const auto& [key, value] : _container) {
        // Lines come in key order: "a" holding 5 gives "a: 5".
        if (value.has_value()) {
            text += key + ": " + TextOf(value) + "\r\n";
        }
    }
    return text;
}

}  // namespace snug
