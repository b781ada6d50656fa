#pragma once

#include "backend/cache/runtime_parameters.h"
#include "backend/engine/tarn_engine_settings.h"
#include "platform/io/save_store.h"

// The mark that a sign-out or a deletion leaves until the player chooses how to go on: the next
// device login then takes the backend's copy, and the blank player behind the welcome screen is
// not saved. It is kept in the save store as well, since a restart is no such choice.
namespace snug::sign_out_mark {

inline constexpr const char* kKey = TarnEngineSettings::GAME_ENGINE_IS_SIGN_OUT;

inline bool IsSet() {
    return RuntimeParameters::GetInstance().GetIntValule(kKey) == 1;
}

inline void Set() {
    RuntimeParameters::GetInstance().SetParam(kKey, 1);
    SaveStore::Get().Save(kKey, 1);
}

inline void Clear() {
    RuntimeParameters::GetInstance().SetParam(kKey, 0);
    SaveStore::Get().Delete(kKey);
}

// At start-up, before the saved user is read.
inline void Restore() {
    if (SaveStore::Get().Load(kKey, 0) == 1) {
        RuntimeParameters::GetInstance().SetParam(kKey, 1);
    }
}

}  // namespace snug::sign_out_mark
