#include "app/sample_houses.h"

#include <fmt/core.h>

#include "backend/engine/engine_settings.h"
#include "game/player/levels.h"
#include "game/player/player_data.h"
#include "game/tables/data_holder.h"
#include "platform/core/random.h"
#include "server/dev_server.h"

namespace snug {
namespace {

// From the humblest to the grandest.
constexpr const char* kHouseNames[] = {"Acorn Nook",    "Button Cottage", "Casa Canela",
                                       "Dozy Hollow",   "Fern Lodge",     "Ginger Snap",
                                       "Honey Pot",     "Little Lantern", "Marmalade Hall",
                                       "Nhà Mây Trắng", "Puddle Manor",   "Whisker Towers"};

using enum ItemType;
constexpr ItemType kEssentials[] = {Room, Gate,   Board, Food, Water,
                                    Bed,  Toilet, Bath,  Toy,  Picture};
// A house has one more of these for each step of its grandeur.
constexpr ItemType kComforts[] = {Decor, Fruit, Toy, Clock, Table, Decor, Picture, Toy};
// What a step of grandeur is worth in each minigame.
constexpr int kScoreSteps[] = {1, 1, 60, 5, 3, 7};
constexpr int kStepsPerRarity = 3;

// Makes up one player; the same grandeur always gives the same one.
class SampleBuilder {
public:
    SampleBuilder(const DataHolder& tables, int grandeur)
        : _tables(tables), _grandeur(grandeur), _random(grandeur) {}

    SampleUser Build(const std::string& name, const std::string& userId) {
        _player.playerName = name;
        _player.userId = userId;
        _player.level = _grandeur + 1;
        _player.exp = ExpOfLevel(_player.level) + _random.Int(1, 30);
        Furnish();
        for (int count = 2 + _grandeur / 3; count > 0; --count) {
            AddPet();
        }

        SampleUser user{name, {RowOf(_player), RowOf(_player.Summary())}, {{"exp", _player.level}}};
        for (int game = 0; const int step : kScoreSteps) {
            user.scores[fmt::format("Game{}", game++)] =
                step * _grandeur + _random.Int(1, 3 * step);
        }
        return user;
    }

private:
    static UserData RowOf(const BaseModel& record) {
        UserData row;
        row.attr_type = record.TypeName();
        row.attr_name = EngineSettings::Get().ApplicationKey + "_" + row.attr_type;
        row.attr_value = record.ToJson();
        return row;
    }

    // One of the rows that pass the test and are no rarer than this house affords; -1 without any.
    template <class Row>
    int Draw(const RowTable<Row>& table, auto test) {
        const std::vector<int> ids = table.AvailableIds([&](const Row& row) {
            return test(row) && static_cast<int>(row.rareType) <= _grandeur / kStepsPerRarity;
        });
        return ids.empty() ? -1 : ids[_random.Int(0, static_cast<int>(ids.size()))];
    }

    void Furnish() {
        for (const ItemType kind : kEssentials) {
            AddItem(kind);
        }
        for (const ItemType kind : std::span(kComforts).first(_grandeur * 2 / 3)) {
            AddItem(kind);
        }
    }

    // It has no position yet, so the house finds it a place.
    void AddItem(ItemType kind) {
        const int id = Draw(*_tables.items, [=](const Item& row) { return row.itemType == kind; });
        if (id >= 0) {
            _player.items.push_back(std::make_shared<PlayerItem>(id, 1, ItemState::Equiped));
            _player.items.back()->realId = ++_player.realItemId;
        }
    }

    void AddPet() {
        const int id = Draw(*_tables.pets, [](const Pet&) { return true; });
        if (const std::shared_ptr<Pet> row = _tables.pets->Find(id)) {
            PlayerPet& pet = *_player.petDatas.emplace_back(std::make_shared<PlayerPet>(id));
            pet.realId = ++_player.realPetId;
            pet.petName = row->GetName(0);
            pet.itemState = ItemState::Equiped;
            pet.level = _player.level + _random.Int(0, 4);
            pet.exp = ExpOfLevel(pet.level) + 1;
            pet.accessoryId = _random.Int(0, std::min(row->accessoryNumber, 1 + pet.level / 3));
        }
    }

    const DataHolder& _tables;
    int _grandeur;
    RandomStream _random;
    PlayerData _player;
};

}  // namespace

void AddSampleHouses(DevServer& server) {
    DataHolder tables;
    for (int grandeur = 0; const char* name : kHouseNames) {
        server.AddSampleUser(name, [&](const std::string& userId) {
            if (!tables.gameConfigurations) {
                tables.Init();
            }
            return SampleBuilder(tables, grandeur).Build(name, userId);
        });
        ++grandeur;
    }
}

}  // namespace snug
