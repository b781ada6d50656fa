#pragma once

#include <string_view>

#include "platform/io/save_store.h"

namespace snug {

// Small numbers by key, apart from the save store, in "preferences.db" of the data folder.
class Preferences {
public:
    static Preferences& Get();

    Preferences();

    // The fallback stands in for an absent key and for a value of the other kind.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

private:
    SaveStore _store;
};

}  // namespace snug
