#include "app/sample_houses.h"

#include <fmt/core.h>

#include <utility>

#include "backend/engine/engine_settings.h"
#include "game/player/levels.h"
#include "game/player/player_data.h"
#include "game/tables/data_holder.h"
#include "house/house_area.h"
#include "platform/core/background.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/gfx/drawing.h"
#include "platform/gfx/picture.h"
#include "server/dev_server.h"

namespace snug {
namespace {

// From the humblest to the grandest.
constexpr const char* kHouseNames[] = {"Acorn Nook",    "Button Cottage", "Casa Canela",
                                       "Dozy Hollow",   "Fern Lodge",     "Ginger Snap",
                                       "Honey Pot",     "Little Lantern", "Marmalade Hall",
                                       "Nhà Mây Trắng", "Puddle Manor",   "Whisker Towers"};

// A kind of item, and where it stands or hangs.
struct Furnishing {
    ItemType kind;
    Vec2 spot{0};
};

using enum ItemType;
constexpr Furnishing kEssentials[] = {{Room},
                                      {Gate},
                                      {Board, {-64, -7}},
                                      {Food, {-23, -19}},
                                      {Water, {-11, -16}},
                                      {Bed, {50, -17}},
                                      {Toilet, {38, -3}},
                                      {Bath, {-17, -4}},
                                      {Toy, {16, -9}},
                                      {Picture, {42, 14}}};
// A house has more of these the grander it is.
constexpr Furnishing kComforts[] = {{Decor, {54, -3}},    {Fruit, {-88, -8}}, {Toy, {-112, -16}},
                                    {Clock, {-10, 15}},   {Table, {-40, -9}}, {Decor, {72, -20}},
                                    {Picture, {-32, 14}}, {Toy, {112, -16}}};
// What a step of grandeur is worth in each minigame.
constexpr int kScoreSteps[] = {1, 1, 60, 5, 3, 7};
constexpr int kStepsPerRarity = 3;

constexpr int kPortraitPixels = 192;
// How long the samples wait for the game's catalogue before they read one of their own.
constexpr int kMostFramesWaited = 120;
constexpr unsigned kPortraitBackdrops[] = {0xCDEBFA, 0xFFE3DC, 0xDDF2C8, 0xE8DCF8, 0xFFF0B8};
// The square of a pet's icon that holds its face, in shares of the icon.
constexpr Vec2 kFaceCentre{0.42f, 0.56f};
constexpr float kFaceSide = 0.92f;

// The picture of a sample's first pet, drawn on a helper thread: of all that furnishing a sample
// does, drawing it takes nearly all the time, some milliseconds a sample.
struct SamplePortrait {
    Drawing icon;
    Box face;
    Color backdrop;
    // Set by the helper.
    std::string png;
};

// Makes up one player; the same grandeur always gives the same one. Making up is in two steps, so
// that the portrait can be drawn between them.
class SampleBuilder {
public:
    // Makes up all but the name, the id and the scores, as a player with no portrait.
    SampleBuilder(const DataHolder& tables, int grandeur)
        : _tables(tables), _grandeur(grandeur), _random(grandeur) {
        _player.level = _grandeur + 1;
        _player.exp = ExpOfLevel(_player.level) + _random.Int(1, 30);
        Furnish();
        for (int count = 2 + _grandeur / 3; count > 0; --count) {
            AddPet();
        }
    }

    // What to draw, if the player has a pet. The drawing is read here, on the main thread.
    std::optional<SamplePortrait> Portrait() const {
        if (_player.petDatas.empty()) {
            return std::nullopt;
        }
        const PlayerPet& pet = *_player.petDatas.front();
        const Drawing icon = Drawing::Load(ResourcePathOf(_tables.pets->Find(pet.iD)->iconUrl));
        const Box face = Box::Around(icon.Bounds().min + icon.Size() * kFaceCentre,
                                     Vec2(icon.Size().y * kFaceSide));
        const unsigned backdrop = kPortraitBackdrops[_grandeur % std::size(kPortraitBackdrops)];
        return SamplePortrait{icon, face, Color::Hex(backdrop), {}};
    }

    // `png` is the drawn portrait, or empty for a player with no pet.
    SampleUser Build(const std::string& name, const std::string& userId, Files& files,
                     const std::string& png) {
        _player.playerName = name;
        _player.userId = userId;
        PlayerInfo summary = _player.Summary();
        if (!png.empty()) {
            summary.avatar = files.Add(png, userId);
        }

        SampleUser user{
            name, {RowOf(_player), RowOf(summary)}, {{"exp", _player.level}}, summary.avatar};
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
        for (const Furnishing& essential : kEssentials) {
            AddItem(essential);
        }
        for (const Furnishing& comfort : std::span(kComforts).first(_grandeur * 2 / 3)) {
            AddItem(comfort);
        }
    }

    void AddItem(const Furnishing& wanted) {
        const int id = Draw(*_tables.items, [&](auto& row) { return row.itemType == wanted.kind; });
        if (id >= 0) {
            _player.items.push_back(std::make_shared<PlayerItem>(id, 1, ItemState::Equiped));
            _player.items.back()->realId = ++_player.realItemId;
            _player.items.back()->position = Vec3(wanted.spot, wanted.spot.y > 0 ? kWallDepth : 0);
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

SampleHouses::SampleHouses(DevServer& server) : _server(server) {
    // Their ids come before any player's, as the players' own do not depend on when these are
    // furnished.
    for (const char* name : kHouseNames) {
        _server.ReserveSampleUser(name);
    }
}

SampleHouses::~SampleHouses() = default;

// A sample whose portrait is being drawn.
struct SampleHouses::Drawn {
    const char* name;
    SampleBuilder builder;
    std::shared_ptr<SamplePortrait> portrait;
    std::optional<BackgroundWork> drawing;
};

bool SampleHouses::AddNext() {
    if (_drawn) {
        if (_drawn->drawing && !_drawn->drawing->IsDone()) {
            return true;
        }
        const std::unique_ptr<Drawn> drawn = std::move(_drawn);
        Furnish(*drawn);
    }
    if (_next == std::size(kHouseNames)) {
        _tables.reset();
        return false;
    }
    const DataHolder* tables = Tables();
    if (!tables) {
        return true;
    }
    const char* name = kHouseNames[_next];
    // A sample that a run before furnished keeps what it has, and needs no portrait.
    if (_server.IsSampleUserBare(name)) {
        _drawn = std::make_unique<Drawn>(name, SampleBuilder(*tables, static_cast<int>(_next)));
        if (std::optional<SamplePortrait> portrait = _drawn->builder.Portrait()) {
            _drawn->portrait = std::make_shared<SamplePortrait>(std::move(*portrait));
            _drawn->drawing.emplace([portrait = _drawn->portrait] {
                portrait->png =
                    portrait->icon.ToPicture(portrait->face, kPortraitPixels, portrait->backdrop)
                        .ToPng();
            });
        }
    }
    ++_next;
    return true;
}

void SampleHouses::Furnish(Drawn& drawn) {
    if (drawn.drawing) {
        drawn.drawing->Rethrow();
    }
    const std::string png = drawn.portrait ? drawn.portrait->png : "";
    _server.FurnishSampleUser(drawn.name, [&](const std::string& userId, Files& files) {
        return drawn.builder.Build(drawn.name, userId, files, png);
    });
}

// The game's, which it reads as it starts: a catalogue of its own would be a few megabytes more
// and a frame's worth of reading.
const DataHolder* SampleHouses::Tables() {
    if (_tables) {
        return _tables.get();
    }
    // Not in the frame that read them, which the reading has filled: behind the loading bar, a
    // frame is to stay under 33 ms.
    if (const DataHolder* game = Runtime::ServiceIfAny<DataHolder>();
        game && game->gameConfigurations) {
        return std::exchange(_isGameTablesSeen, true) ? game : nullptr;
    }
    if (++_framesWaited < kMostFramesWaited) {
        return nullptr;
    }
    _tables = std::make_unique<DataHolder>();
    _tables->Init();
    return _tables.get();
}

}  // namespace snug
