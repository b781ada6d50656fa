#include "game/tables/data_holder.h"

#include "backend/api/api_utils.h"
#include "backend/tarn_engine.h"
#include "model/util/utils.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

template <class Table>
std::shared_ptr<Table> ReadTable(const std::shared_ptr<GameConfigurationHolder>& holder) {
    auto table = std::make_shared<Table>();
    table->holder = holder;
    table->LoadData();
    return table;
}

}  // namespace

decltype(DataHolder::LanguageName) DataHolder::LanguageName = Utils::languageName;
decltype(DataHolder::LanguageCode) DataHolder::LanguageCode = Utils::languageCode;

DataHolder& DataHolder::Instance() {
    return Runtime::Service<DataHolder>();
}

std::shared_ptr<snug::Item> DataHolder::Item(int id, ItemType itemType) {
    return itemType == ItemType::All ? nullptr : Items()->GetItem(id, itemType);
}

void DataHolder::Init() {
    GameConfigurationHolder::InitData([this](std::optional<GameConfigurationHolder> holder) {
        // The application data comes again with each login, mostly unchanged, and reading the
        // tables would stall a frame of the house.
        if (holder && gameConfigurations && holder->IsSameAs(*gameConfigurations)) {
            return;
        }
        if (!TryBuild(std::move(holder)) && !gameConfigurations) {
            TryBuild(GameConfigurationHolder::Shipped());
        }
    });
    if (TarnEngine::instance) {
        ApiUtils::Log("[Time Checking]: Loading configuration completed at: {}",
                      TarnEngine::instance->SecondsSinceStart());
    }
}

bool DataHolder::TryBuild(std::optional<GameConfigurationHolder> holder) {
    try {
        if (!holder) {
            throw std::runtime_error("there is no readable configuration holder");
        }
        Build(std::move(*holder));
        return true;
    } catch (const std::exception& error) {
        Log::Error("The data tables were not replaced: {}", error.what());
        return false;
    }
}

void DataHolder::Build(GameConfigurationHolder holder) {
    DataHolder built;
    const auto source = std::make_shared<GameConfigurationHolder>(std::move(holder));
    built.gameConfigurations = source;
    built.languages = ReadTable<LanguageData>(source);
    built.items = ReadTable<ItemData>(source);
    built.dialogs = ReadTable<DialogData>(source);
    built.quests = ReadTable<QuestData>(source);
    built.achivements = ReadTable<AchivementData>(source);
    built.pets = ReadTable<PetData>(source);
    *this = std::move(built);
}

}  // namespace snug
