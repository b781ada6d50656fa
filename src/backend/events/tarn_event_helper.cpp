/*
 * Takes in each analytics event and spreads it over four places: the user's value profile, the
 * outside analytics services, a cached list of events and a tally by name. The lists and the
 * profile are shared pointers held in the runtime parameters, so they are changed in place and
 * then saved. Counters load themselves on demand, but the event list and the profile must be
 * loaded first, or they miss what is raised. A profile without purchases is seeded from the
 * counters, so the counters have to be right before LoadUserValueProfile runs.
 */
#include "backend/events/tarn_event_helper.h"

#include <algorithm>

#include "backend/adaptors/facebook_adaptor.h"
#include "backend/adaptors/firebase_adaptor.h"
#include "backend/adaptors/game_analytic_adaptor.h"
#include "backend/cache/tarn_cache_helper.h"
#include "backend/engine/tarn_engine_settings.h"
#include "backend/events/tally.h"
#include "backend/tarn_engine.h"
#include "model/util/array_helper.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

constexpr const char* kEventsKey = TarnEngineSettings::GAME_ENGINE_EVENT_CACHE;
constexpr const char* kCountersKey = TarnEngineSettings::GAME_ENGINE_EVENT_COUNTER_CACHE;
constexpr const char* kProfileKey = TarnEngineSettings::GAME_ENGINE_USER_VALUE_PROFILE;
constexpr size_t kLongestCachedValue = 128;

// An absent row and an unreadable one both give nullopt, which sends LoadUserValueProfile on to
// the device's copy; the check for the key keeps the first case from being logged as bad data.
std::optional<UserValueProfile> ProfileOfUser() {
    TarnEngine& engine = *TarnEngine::instance;
    if (!engine.GetUser()->ExistKey<UserValueProfile>()) {
        return std::nullopt;
    }
    std::optional<UserValueProfile> profile = engine.GetUserData<UserValueProfile>();
    if (profile) {
        ApiUtils::Log("LoadUserValueProfile: Load from userdata {}", profile->ToJson());
    } else {
        ApiUtils::Log("LoadUserValueProfile: Wrong data format");
    }
    return profile;
}

// Where older versions kept it.
std::optional<UserValueProfile> ProfileOfDevice() {
    // Read raw because the text is encrypted JSON, which is decoded below with the device ID as
    // its key.
    const std::optional<std::string> saved = SaveStore::Get().LoadRaw(kProfileKey);
    if (!saved) {
        ApiUtils::Log("LoadUserValueProfile: Load default value");
        return std::nullopt;
    }
    ApiUtils::Log("LoadUserValueProfile: Load from the saved copy");
    auto profile =
        BaseModel::CreatFromEncryptJson<UserValueProfile>(*saved, ApiUtils::GetDeviceID());
    if (!profile) {
        ApiUtils::Log("LoadUserValueProfile: Load default value - exception");
    }
    return profile;
}

}  // namespace

TarnEventHelper& TarnEventHelper::GetInstance() {
    return Runtime::Service<TarnEventHelper>();
}

void TarnEventHelper::LoadTarnEventData() {
    LoadEventCounterList();
    // Until this has run, AddEventToCache drops what it is given.
    LoadTarnEventCache();
    GameAnalyticAdaptor::GetInstance().Initialize();
}

void TarnEventHelper::OnEvent(TarnEventType type, const ApiAction& callbackSendEventApi,
                              const std::string& eventDetail, const std::string& eventValue,
                              EventTargetOption sendOption) {
    // A first purchase raises FirstIAPAction from within this call, before the purchase itself is
    // sent, cached or counted. While no profile is loaded this does nothing, but the purchase
    // still reaches the counters, from which a new profile takes its totals.
    UpdateUserValueProfile(type, eventDetail, eventValue);
    const bool isForAll = sendOption == EventTargetOption::All;
    // All passes this test and the Firebase one below. The Facebook target passes neither, so such
    // an event is only cached and counted.
    if (isForAll || sendOption == EventTargetOption::Tarn) {
        GameAnalyticAdaptor::GetInstance().OnEvent(type, eventDetail, eventValue);
        FacebookAdaptor::OnEvent(type, eventDetail, eventValue);
    }
    if ((isForAll || sendOption == EventTargetOption::Firebase) &&
        EngineSettings::Get().useFirebaseAnalytic) {
        FirebaseAdaptor::OnEvent(type, eventDetail, eventValue);
    }
    // The target has no say here: the cache and the counters get the event whichever services were
    // chosen.
    AddEventToCache(EnumName(type), eventDetail, eventValue);
    AddEventCounter(EnumName(type));
    CallIfGiven(callbackSendEventApi);
}

void TarnEventHelper::OnEvent(const std::string& type, const ApiAction& callbackSendEventApi,
                              const std::string& eventDetail, const std::string& eventValue,
                              EventTargetOption sendOption) {
    // Any name with this prefix counts as one more session in the profile. Detail and value can
    // stay blank because AddEvent ignores them for a login. The counter still goes up under the
    // full name, not under LoginSuccessful.
    if (type.starts_with("Login_")) {
        UpdateUserValueProfile(TarnEventType::LoginSuccessful, "", "");
    }
    AddEventToCache(type, eventDetail, eventValue);
    AddEventCounter(type);
    // Unlike a listed event, a named one reaches Firebase through the Facebook target.
    if ((sendOption == EventTargetOption::All || sendOption == EventTargetOption::Facebook) &&
        EngineSettings::Get().useFirebaseAnalytic) {
        FirebaseAdaptor::OnEvent(type, eventDetail, eventValue);
    }
    CallIfGiven(callbackSendEventApi);
}

void TarnEventHelper::AddEventToCache(std::string type, std::string eventDetail,
                                      std::string_view eventValue) {
    if (const EventList events = GetTarnEventsList()) {
        // Only the value is shortened: one of 200 characters keeps its first 128, while type and
        // detail are stored whole.
        events->emplace_back(
            std::move(type), std::move(eventDetail),
            std::string(ApiUtils::FirstCharacters(eventValue, kLongestCachedValue)));
        SaveTarnEventsList(events);
    }
}

TarnEventHelper::EventList TarnEventHelper::GetTarnEventsList() const {
    return RuntimeParameters::GetInstance().GetParam<EventList>(kEventsKey);
}

void TarnEventHelper::SaveTarnEventsList(const EventList& data) {
    TarnCacheHelper::SaveCacheData(data, kEventsKey);
}

TarnEventHelper::EventList TarnEventHelper::LoadTarnEventCache() {
    return TarnCacheHelper::LoadList<TarnEvent>(kEventsKey);
}

void TarnEventHelper::AddEventCounter(const std::string& eventName) {
    const CounterList counters = GetEventCounterList();
    // A name outside TarnEventType is appended with a count of 1, so named events share this list
    // with the listed ones.
    AddToTally(*counters, eventName, 1);
    SaveEventCounterList(counters);
}

int TarnEventHelper::GetEventCounter(std::string_view eventName) const {
    const CounterList counters = GetEventCounterList();
    const auto found = std::ranges::find(*counters, eventName, &EventCounter::Key);
    // A name that was never counted gives 0, just like a listed type that has not happened yet.
    return found == counters->end() ? 0 : found->Value;
}

TarnEventHelper::CounterList TarnEventHelper::GetEventCounterList() const {
    // An event that comes before the engine has started must not save an empty list over the
    // counts.
    const auto counters = RuntimeParameters::GetInstance().GetParam<CounterList>(kCountersKey);
    return counters ? counters : LoadEventCounterList();
}

void TarnEventHelper::SaveEventCounterList(const CounterList& data) {
    TarnCacheHelper::SaveCacheData(data, kCountersKey);
}

TarnEventHelper::CounterList TarnEventHelper::LoadEventCounterList() {
    return TarnCacheHelper::LoadList(kCountersKey, InitDefaultEventCounter());
}

std::vector<EventCounter> TarnEventHelper::InitDefaultEventCounter() {
    std::vector<EventCounter> counters;
    // A zero for each type puts them all in the JSON, even those that never occurred.
    for (const TarnEventType type : EnumValues<TarnEventType>()) {
        counters.emplace_back(EnumName(type), 0);
    }
    return counters;
}

std::string TarnEventHelper::ConvertEventCounterListToJson() const {
    // Each key is the prefix followed by the event name. TakeEventCounters strips the same prefix
    // when it reads a row back, so the two must change together.
    return TallyToJson(*GetEventCounterList(),
                       TarnEngineSettings::GAME_ENGINE_EVENT_COUNTER_CACHE_PREFIX);
}

void TarnEventHelper::TakeEventCounters(const User& user) {
    // Starting from zeros rather than from the current list keeps the previous user's counts from
    // leaking into this one's.
    const auto counters = std::make_shared<std::vector<EventCounter>>(InitDefaultEventCounter());
    const UserData* row = user.FindUserData(User::TypedRowName(kCountersKey));
    // A missing row, text that does not parse and JSON that is no object all end the same way: the
    // zeros are saved as the new list.
    const std::optional<Json> tally = row ? Json::Parse(row->attr_value) : std::nullopt;
    if (tally && tally->IsObject()) {
        const std::string_view prefix = TarnEngineSettings::GAME_ENGINE_EVENT_COUNTER_CACHE_PREFIX;
        for (const auto& [name, count] : tally->AsObject()) {
            // Members without the prefix or with a value that is no integer are passed over, and
            // their types stay at 0.
            if (name.starts_with(prefix) && count.IsInt()) {
                const std::string key = name.substr(prefix.size());
                const auto found = std::ranges::find(*counters, key, &EventCounter::Key);
                // Named events are not among the defaults. A member made of the prefix and
                // "Login_A" with the value 4 therefore becomes a new entry "Login_A" of 4.
                if (found == counters->end()) {
                    counters->emplace_back(key, count.AsInt());
                } else {
                    // Set, not added: the row holds totals, so taking the same row twice gives the
                    // same counts.
                    found->Value = count.AsInt();
                }
            }
        }
    }
    SaveEventCounterList(counters);
}

void TarnEventHelper::LoadProductConfiguration() {
    // Without stored configurations the default takes their place, so a lookup afterwards always
    // has an object to search.
    productConfigurations = TarnEngine::instance
                                ->GetApplicationDataItem<ProductStoreConfigurations>(
                                    TarnEngineSettings::GAME_ENGINE_PRODUCT_STORE_CONFIGURAIONS)
                                .value_or(ProductStoreConfigurations());
}

const ProductStoreDetail* TarnEventHelper::FindProduct(std::string_view productId) const {
    // The pointer leads into productConfigurations, so don't keep it across a call to
    // LoadProductConfiguration. It is null for an unknown product.
    return FindBy(productConfigurations.products, &ProductStoreDetail::ProductId, productId);
}

void TarnEventHelper::ReportPurchase(const ApiAction& report) {
    try {
        // Runs before this method returns, so a report may capture the caller's locals by
        // reference.
        report();
    } catch (const std::exception& failure) {
        ApiUtils::Log("Add purchase event got an exception: {}", failure.what());
    }
}

void TarnEventHelper::LoadUserValueProfile() {
    std::optional<UserValueProfile> profile = ProfileOfUser();
    if (!profile) {
        profile = ProfileOfDevice();
    }
    if (profile) {
        // Only a stored profile needs this. A new one seeds itself in its constructor and stays
        // unverified, so it gets the check when it is next loaded from storage.
        profile->VerifyValue();
    } else {
        profile.emplace();
    }
    // Only memory is filled here; the user's row is not written until an event leads to
    // SaveUserValueProfile.
    RuntimeParameters::GetInstance().SetParam(
        kProfileKey, std::make_shared<UserValueProfile>(std::move(*profile)));
}

void TarnEventHelper::UpdateUserValueProfile(TarnEventType type, const std::string& eventDetail,
                                             const std::string& eventValue) {
    if (const std::shared_ptr<UserValueProfile> profile = GetUserValueProfile()) {
        // Changes the shared object itself, so everyone who holds this pointer sees the new totals
        // even before the save.
        profile->AddEvent(type, eventDetail, eventValue);
        SaveUserValueProfile(profile);
    }
}

void TarnEventHelper::SaveUserValueProfile(
    const std::shared_ptr<UserValueProfile>& userValueProfile) {
    // Both places are written so that the profile in memory and the user's row stay in step.
    RuntimeParameters::GetInstance().SetParam(kProfileKey, userValueProfile);
    TarnEngine::instance->UpdateUserData(*userValueProfile);
}

std::shared_ptr<UserValueProfile> TarnEventHelper::GetUserValueProfile() const {
    return RuntimeParameters::GetInstance().GetParam<std::shared_ptr<UserValueProfile>>(
        kProfileKey);
}

}  // namespace snug
