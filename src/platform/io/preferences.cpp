/*
 * Passes small numbers by key on to a `SaveStore` of its own, and flushes that store when the run
 * enters its suspend phase.
 */
#include "platform/io/preferences.h"

#include "platform/core/runtime.h"

namespace snug {

Preferences& Preferences::Get() {
    return Runtime::Service<Preferences>();
}

Preferences::Preferences() : _store(Runtime::Options().dataFolder / "preferences.db") {
    Runtime::Subscribe(Phase::Suspend, [this] { _store.Flush(); });
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    // The fallback's type alone tells the store which kind is wanted, so it must stay an `int`
    // here and a `float` below.
    return _store.Load(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return _store.Load(key, fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    _store.Save(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    _store.Save(key, value);
}

bool Preferences::HasKey(std::string_view key) const {
    return _store.Exists(key);
}

void Preferences::DeleteKey(std::string_view key) {
    _store.Delete(key);
}

}  // namespace snug
