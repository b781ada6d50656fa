#pragma once

#include <any>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace snug {

// What the backend client holds in memory, by key: the request identity, the session, the user and
// the caches. Each key has one type; records and lists are held by shared_ptr. Safe on any thread
// once the main one has made it, though what a value points at is not guarded.
class RuntimeParameters {
public:
    static RuntimeParameters& GetInstance();

    void SetParam(std::string_view key, std::any value);
    void SetParam(std::string_view key, const char* text) { SetParam(key, std::string(text)); }
    // Or a literal 0 would be taken for a null text.
    void SetParam(std::string_view key, int number) { SetParam(key, std::any(number)); }
    // Empty when the key is absent.
    std::any GetParam(std::string_view key) const;
    // A default T when the key is absent or holds nothing. Throws for a value of another type.
    template <class T>
    T GetParam(std::string_view key) const {
        std::any value = GetParam(key);
        return value.has_value() ? std::any_cast<T>(std::move(value)) : T{};
    }
    std::string GetStringValule(std::string_view key) const;
    // 0 unless the value's text is an integer.
    int GetIntValule(std::string_view key) const;
    bool ExistKey(std::string_view key) const;
    std::string GetLoggedInUserId() const;

    // A table of values under one key. Each throws when the key holds something else.
    void SetHashTableValue(std::string_view paramKey, std::string_view tableKey, std::any value);
    std::any GetHashTableValue(std::string_view paramKey, std::string_view tableKey) const;
    void RemoveHashtableValue(std::string_view paramKey, std::string_view tableKey);

    // A line for each key that holds something. It shows secrets, so it is not for the log.
    std::string ToString() const;

private:
    using Table = std::map<std::string, std::any, std::less<>>;

    mutable std::mutex _lock;
    Table _container;
};

}  // namespace snug
