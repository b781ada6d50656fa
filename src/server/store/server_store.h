#pragma once

#include <filesystem>

#include "platform/io/database.h"
#include "server/store/accounts.h"
#include "server/store/application.h"
#include "server/store/clans.h"
#include "server/store/files.h"
#include "server/store/leaderboards.h"
#include "server/store/seasons.h"
#include "server/store/stats.h"
#include "server/store/transfers.h"

namespace snug {

// All that the development backend keeps, in one database.
class ServerStore {
public:
    explicit ServerStore(const std::filesystem::path& file);

    Database database;
    Accounts accounts{database};
    Leaderboards leaderboards{database};
    Files files{database};
    Application application{database};
    Clans clans{database};
    Transfers transfers{database};
    Stats stats{database};
    Seasons seasons{database, clans};
};

}  // namespace snug
