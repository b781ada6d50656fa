#include "app/drive/game_state.h"

#include "backend/tarn_engine.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "platform/core/resources.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"

namespace snug {

Json DescribeGame() {
    Json state = Json::Object({{"scene", Scene::Name()}, {"exceptions", Runtime::ExceptionCount()}});
    if (const Ref<TarnEngine> engine = TarnEngine::instance) {
        state.Set("userId", engine->GetUser()->id);
        state.Set("isLogin", engine->IsLogin());
    }
    if (const Ref<GameManager> game = GameManager::instance) {
        state.Set("player", Json::Parse(game->myPlayer.ToJson()).value());
    }
    return state;
}

void ReplacePlayer(const std::filesystem::path& file) {
    auto player = BaseModel::CreateFromJSON<PlayerData>(ReadFile(file).value_or(""));
    if (!player) {
        throw ContentError(file.string(), "it cannot be read as a player");
    }
    GameManager& game = *GameManager::instance;
    game.UnLoadPets();
    game.myPlayer = std::move(*player);
    game.ConvertPlayer();
    game.SavePlayer();
    TarnManager::instance->LoadSceneWithLoading("House");
}

}  // namespace snug
