/*
 * Reads the running game into JSON and swaps its player for one from a file. DescribeGame adds the
 * login and the player only while their managers exist, so it can answer early in a run.
 * ReplacePlayer works on the same GameManager and leaves the scene to be loaded again through
 * TarnManager.
 */
#include "app/drive/game_state.h"

#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace snug {
namespace {

Json DescribePet(const LivePet& pet) {
    Json stats = Json::Object();
    for (const Stat& stat : pet.stats.stats) {
        stats.Set(EnumName(stat.statValueType), stat.value);
    }
    const Vec3 position = pet.Position();
    return Json::Object({{"realId", pet.playerPet->realId},
                         {"actionType", EnumName(pet.actionType)},
                         {"interactType", EnumName(pet.Interaction())},
                         {"position", Json::Array{position.x, position.y, position.z}},
                         {"stats", stats}});
}

}  // namespace

Json DescribeGame() {
    Json state =
        Json::Object({{"scene", Scene::Name()}, {"exceptions", Runtime::ExceptionCount()}});
    if (const Ref<TarnEngine> engine = TarnEngine::instance) {
        state.Set("userId", engine->GetUser()->id);
        state.Set("isLogin", engine->IsLogin());
    }
    if (const Ref<GameManager> game = GameManager::instance) {
        state.Set("player", Json::Parse(game->myPlayer.ToJson()).value());
        Json& pets = state.Set("pets", Json::Array());
        for (const Ref<LivePet>& pet : game->GetPetObjects()) {
            pets.Add(DescribePet(*pet));
        }
    }
    return state;
}

// Both managers have to exist by now. The file is parsed before anything is changed, so a bad one
// leaves the current game as it was. The old pets are unloaded while their player is still in
// place, and ConvertPlayer has to follow the assignment because it works on the new one.
void ReplacePlayer(const std::filesystem::path& file) {
    auto player = BaseModel::CreateFromJSON<PlayerData>(ReadFile(file).value_or(""));
    if (!player) {
        throw ContentError(file.string(), "it cannot be read as a player");
    }
    GameManager& game = *GameManager::instance;
    game.isGuest = false;
    game.UnLoadPets();
    game.myPlayer = std::move(*player);
    game.ConvertPlayer();
    TarnManager::instance->LoadSceneWithLoading("House");
}

}  // namespace snug
