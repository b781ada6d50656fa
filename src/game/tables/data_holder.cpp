/*
 * Builds a complete new set of tables off to the side and then moves it over the present set in
 * one assignment, so a failure while reading leaves the present set whole. TableReading spreads
 * this over calls of Next: while `_built` is empty the next step reads a holder, and once it is
 * filled the next step reads the tables. A counter in the DataHolder tells a reading that a newer
 * one has begun or that the tables have been replaced.
 */
#include "game/tables/data_holder.h"

#include "backend/api/api_utils.h"
#include "backend/tarn_engine.h"
#include "model/util/utils.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"

namespace snug {
namespace {

template <class Table>
std::shared_ptr<Table> ReadTable(const GameConfigurationHolder::Shared& holder) {
    auto table = std::make_shared<Table>();
    table->holder = holder;
    table->LoadData();
    return table;
}

template <auto table>
void Read(DataHolder& built) {
    using Table = typename std::remove_reference_t<decltype(built.*table)>::element_type;
    built.*table = ReadTable<Table>(built.gameConfigurations);
}

// A table that is missing from this list stays the empty one that DataHolder's initializers make.
constexpr void (*kTables[])(DataHolder&) = {
    &Read<&DataHolder::languages>, &Read<&DataHolder::items>,       &Read<&DataHolder::dialogs>,
    &Read<&DataHolder::quests>,    &Read<&DataHolder::achivements>, &Read<&DataHolder::pets>};

// Reads every table of `built`'s holder into it, or throws.
void ReadTables(DataHolder& built) {
    for (const auto read : kTables) {
        read(built);
    }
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
    TableReading reading(*this);
    // This ends after four steps at the latest: a holder, its tables failing, the shipped holder,
    // its tables.
    while (!reading.Next()) {
    }
}

void DataHolder::Build(GameConfigurationHolder holder) {
    DataHolder built;
    built.gameConfigurations = std::make_shared<GameConfigurationHolder>(std::move(holder));
    ReadTables(built);
    Replace(std::move(built));
}

void DataHolder::Replace(DataHolder built) {
    // The assignment below overwrites the counter too, so the new set must carry it on: from 4 it
    // goes to 5. Otherwise it would fall back to 0, and an overtaken reading could find its own
    // number again.
    built._replacements = _replacements + 1;
    *this = std::move(built);
}

TableReading::TableReading(DataHolder& tables)
    : _tables(tables), _replacement(++tables._replacements) {}

TableReading::~TableReading() = default;

bool TableReading::Next() {
    if (_isOver || IsOvertaken()) {
        return true;
    }
    try {
        if (!_built) {
            ReadHolder();
        } else {
            ReadTables(*_built);
            _tables.Replace(std::move(*_built));
            _isOver = true;
        }
    } catch (const std::exception& error) {
        Log::Error("The data tables were not replaced: {}", error.what());
        GiveUp();
    }
    if (_isOver && TarnEngine::instance) {
        ApiUtils::Log("[Time Checking]: Loading configuration completed at: {}",
                      TarnEngine::instance->SecondsSinceStart());
    }
    return _isOver;
}

void TableReading::ReadHolder() {
    GameConfigurationHolder::Shared holder;
    if (_isShipped) {
        holder = GameConfigurationHolder::Shipped();
    } else {
        GameConfigurationHolder::InitData(
            [&holder](GameConfigurationHolder::Shared read) { holder = std::move(read); });
    }
    // The application data comes again with each login, mostly unchanged, and reading the tables
    // would stall a frame of the house.
    const GameConfigurationHolder::Shared& present = _tables.gameConfigurations;
    // The pointers are compared first, which spares the field by field comparison when both are
    // the one shared shipped holder.
    if (holder && present && (holder == present || holder->IsSameAs(*present))) {
        _isOver = true;
        return;
    }
    if (!holder) {
        throw std::runtime_error("there is no readable configuration holder");
    }
    _built = std::make_unique<DataHolder>();
    _built->gameConfigurations = std::move(holder);
}

void TableReading::GiveUp() {
    _built = nullptr;
    // This must read `_isShipped` before the next line sets it. The other way round, a first load
    // would end at its first failure without trying the shipped holder.
    _isOver = _isShipped || _tables.gameConfigurations;
    _isShipped = true;
}

bool TableReading::IsOvertaken() const {
    return _tables._replacements != _replacement;
}

}  // namespace snug
