#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "backend/api/api_utils.h"
#include "backend/cache/runtime_parameters.h"
#include "backend/engine/engine_settings.h"
#include "platform/io/save_store.h"

namespace snug {

template <class T>
using SharedList = std::shared_ptr<std::vector<T>>;

// Keeps a runtime parameter and the saved value of the same name in step. Main thread only.
class TarnCacheHelper {
public:
    // Nothing is saved while `resetUserDataOnStart` is set.
    template <class T>
    static void SaveCacheData(const T& data, std::string_view cacheName) {
        if (!EngineSettings::Get().resetUserDataOnStart) {
            SaveStore::Get().Save(cacheName, data);
        }
        Parameters().SetParam(cacheName, data);
    }

    // The parameter, or else what is saved, which stays out of the parameters. A date is only ever
    // the parameter.
    template <class T>
    static std::optional<T> GetCacheData(std::string_view cacheName) {
        if (std::is_same_v<T, DateTime> || Parameters().GetParam(cacheName).has_value()) {
            return Parameters().GetParam<T>(cacheName);
        }
        return SaveStore::Get().Load<T>(cacheName);
    }

    // Makes what is saved the parameter.
    template <class T>
    static std::optional<T> LoadCacheData(std::string_view cacheName) {
        std::optional<T> data = SaveStore::Get().Load<T>(cacheName);
        Parameters().SetParam(cacheName, data ? std::any(*data) : std::any());
        return data;
    }

    // The same for a list, with `fallback` when none can be read.
    template <class T>
    static SharedList<T> LoadList(std::string_view cacheName, std::vector<T> fallback = {}) {
        auto list =
            std::make_shared<std::vector<T>>(SaveStore::Get().Load(cacheName, std::move(fallback)));
        Parameters().SetParam(cacheName, list);
        return list;
    }

    // A record as enciphered JSON, with the cache's name as the key. It is always saved.
    template <class T>
    static void SaveCacheDataRaw(const T& data, std::string_view cacheName) {
        SaveStore::Get().SaveRaw(cacheName, data.ToEncryptedJson(cacheName));
        Parameters().SetParam(cacheName, data);
    }

    template <class T>
    static std::optional<T> GetCacheDataRaw(std::string_view cacheName) {
        if (Parameters().GetParam(cacheName).has_value()) {
            return Parameters().GetParam<T>(cacheName);
        }
        const std::string saved = SaveStore::Get().LoadRaw(cacheName).value_or("");
        std::optional<T> data = BaseModel::CreatFromEncryptJson<T>(saved, cacheName);
        if (data) {
            ApiUtils::Log("Cache result: {}:{}", cacheName, ApiUtils::MaskJson(data->ToJson()));
            Parameters().SetParam(cacheName, *data);
        }
        return data;
    }

private:
    static RuntimeParameters& Parameters() { return RuntimeParameters::GetInstance(); }
};

}  // namespace snug
