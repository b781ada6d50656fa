#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/api/api_callbacks.h"
#include "backend/events/user_value_profile.h"
#include "model/records/analytics.h"

namespace snug {

enum class EventTargetOption;
struct User;

// Records the analytics events: it feeds the value profile, tells the outside services, and keeps
// the events that the backend has yet to get, with a count for every name.
class TarnEventHelper {
public:
    using EventList = std::shared_ptr<std::vector<TarnEvent>>;
    using CounterList = std::shared_ptr<std::vector<EventCounter>>;

    static TarnEventHelper& GetInstance();

    void LoadTarnEventData();
    // The callback runs last, once the event is cached and counted.
    void OnEvent(TarnEventType type, const ApiAction& callbackSendEventApi,
                 const std::string& eventDetail, const std::string& eventValue,
                 EventTargetOption sendOption);
    void OnEvent(const std::string& type, const ApiAction& callbackSendEventApi,
                 const std::string& eventDetail, const std::string& eventValue,
                 EventTargetOption sendOption);

    // --- The cache, oldest first. Until it is loaded it is null, and events are lost.

    // Keeps at most 128 characters of the value.
    void AddEventToCache(std::string type, std::string eventDetail, std::string_view eventValue);
    EventList GetTarnEventsList() const;
    void SaveTarnEventsList(const EventList& data);
    EventList LoadTarnEventCache();

    // --- The counters

    void AddEventCounter(const std::string& eventName);
    int GetEventCounter(std::string_view eventName) const;
    // Never null.
    CounterList GetEventCounterList() const;
    void SaveEventCounterList(const CounterList& data);
    static CounterList LoadEventCounterList();
    static std::vector<EventCounter> InitDefaultEventCounter();
    std::string ConvertEventCounterListToJson() const;
    // The counts are the account's: the user's counter row, as the backend has it, takes the place
    // of the list. A user without that row, such as the blank one, starts from nothing.
    void TakeEventCounters(const User& user);

    // --- The store's prices

    void LoadProductConfiguration();
    const ProductStoreDetail* FindProduct(std::string_view productId) const;
    // Runs `report` and only logs its failure, so that analytics never cost a player a purchase.
    static void ReportPurchase(const ApiAction& report);

    ProductStoreConfigurations productConfigurations;

    // --- The value profile, which is a row of the user. Null until it is loaded.

    void LoadUserValueProfile();
    void UpdateUserValueProfile(TarnEventType type, const std::string& eventDetail,
                                const std::string& eventValue);
    void SaveUserValueProfile(const std::shared_ptr<UserValueProfile>& userValueProfile);
    std::shared_ptr<UserValueProfile> GetUserValueProfile() const;
};

}  // namespace snug
