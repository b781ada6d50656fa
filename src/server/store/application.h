#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/analytics.h"
#include "model/records/application_data.h"
#include "model/records/build_configuration_info.h"
#include "platform/io/database.h"

namespace snug {

// What belongs to the application rather than to a user.
class Application {
public:
    explicit Application(Database& database) : _database(database) {}

    // The remote configuration that every game fetches.
    std::vector<ApplicationData> Items();
    void SetItem(const ApplicationData& item);

    // Only the latest events of each sender are kept. The user may be "", for nobody.
    void AddEvents(std::string_view userId, const std::vector<TarnEvent>& events);
    std::vector<TarnEvent> Events();

    // The uploads of a configuration, oldest first.
    std::vector<BuildConfigurationInfo> Builds(std::string_view configurationName);
    void AddBuild(const BuildConfigurationInfo& build);

    std::optional<std::string> MaterialUrl(std::string_view type, std::string_view name);
    void SetMaterialUrl(std::string_view type, std::string_view name, std::string_view url);

private:
    Database& _database;
};

}  // namespace snug
