// Short forms of tools/endurance/random-play, which sets the two variables below.

#include <fmt/core.h>
#include <malloc.h>

#include <map>

#include "app/drive/sighting.h"
#include "game/manager/game_manager.h"
#include "game/shell/tarn_manager.h"
#include "game/tables/data_holder.h"
#include "house/pet/char_controller.h"
#include "platform/core/scene.h"
#include "platform/core/text.h"
#include "platform/widgets/control.h"
#include "support/game_test.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

constexpr int kMinigames = 6;

int Setting(const char* variable, int fallback) {
    const char* text = std::getenv(variable);
    return ParseNumber<int>(text ? text : "").value_or(fallback);
}

class RandomPlay : public GameTest {
protected:
    RandomPlay() {
        options.runtime.seed = Setting("SNUGGERY_SEED", 1);
        // No test identity is set up, so that this sign-in fails as it would for a player.
        AllowErrors("[GoogleAdaptor]");
    }

    // A well-off player, so that the monkey gets to buy, sell and play.
    void MoveIn() {
        EnterHouse();
        GameManager& game = *GameManager::instance;
        game.AddCoin(50'000);
        game.AddDiamond(3'000);
        for (int i = 0; i < 4; ++i) {
            game.AddPet(GameManager::GetRandomPetID());
            for (const RareType rarity : EnumValues<RareType>()) {
                game.AddItem(GameManager::GetRandomItem(rarity, false));
            }
        }
    }

    bool TapIfThere(std::string_view name) {
        std::string_view spelling = name;
        const std::vector<Sighting> matches = Target::Take(spelling).Find();
        const auto isInReach = [](const Sighting& one) {
            return one.object->Peek<Control>() && one.PressPoint();
        };
        return std::ranges::any_of(matches, isInReach) && Try("tap " + std::string(name));
    }

    // By buttons alone, from wherever the monkey has left the game.
    bool FindsTheWayHome() {
        // An open drop-down list is left by a tap beside it.
        constexpr std::string_view kWaysOut[] = {"DropdownList", "Cancel", "OK",   "OnQuickLogin",
                                                 "Next",         "OnHome", "Close"};
        for (int step = 0; step < 60; ++step) {
            Do("wait 1");
            if (std::ranges::any_of(kWaysOut, [&](auto name) { return TapIfThere(name); })) {
                continue;
            }
            if (Scene::Name() != "House") {
                TapIfThere("OnSetting");
            } else if (!TarnManager::instance->IsLoadingScene() && TapIfThere("OnCall")) {
                return Time::Scale() == 1;
            }
        }
        return false;
    }

    // Well again, each must get round to a decision of its own. One action hands over to the next
    // within a frame, so a decision shows as a change of action rather than as a moment of none.
    void ExpectNoPetIsStuck() {
        auto waiting = GameManager::instance->GetPetObjects<CharController>();
        std::map<const CharController*, ActionType> atFirst;
        for (const Ref<CharController>& pet : waiting) {
            atFirst[pet.Get()] = pet->actionType;
        }
        PlayUntil(
            [&] {
                std::erase_if(waiting, [&](const auto& pet) {
                    return !pet || pet->actionType == ActionType::None ||
                           pet->actionType != atFirst[pet.Get()];
                });
                for (const Ref<CharController>& pet : waiting) {
                    pet->stats.FillValue(StatValueType::Health);
                    pet->stats.FillValue(StatValueType::Physic);
                    // These last until the player steps in.
                    const bool isOverturned = pet->actionType == ActionType::Fall ||
                                              pet->actionType == ActionType::Supprised;
                    if (isOverturned && pet->pet->petType == PetType::Tortoise) {
                        pet->OnCall();
                    }
                }
                return waiting.empty();
            },
            300);
        for (const Ref<CharController>& pet : waiting) {
            ADD_FAILURE() << pet->playerPet->petName << " is stuck in " << EnumName(pet->actionType)
                          << ", " << EnumName(pet->Interaction());
        }
    }

    void Visit(int minigame) {
        UIManager::instance->OnMinigame(minigame);
        AwaitScene("Minigame" + std::to_string(minigame));
    }
};

TEST_F(RandomPlay, ThrowsNothingStrandsNobodyAndAlwaysHasAWayOut) {
    MoveIn();
    const double seconds = Setting("SNUGGERY_MONKEY_SECONDS", 500);
    double played = 0;
    for (int bout = 0; played < seconds && !HasFailure(); ++bout) {
        // The lobby is one tab of many; every other bout starts in a game, to give each its share.
        const bool isInGame = bout % 2 == 1;
        if (isInGame) {
            Visit(bout / 2 % kMinigames);
        }
        const int length = isInGame ? 20 : 60;
        Do(fmt::format("monkey {}", length));
        played += length;
        if (!FindsTheWayHome()) {
            const auto picture =
                std::filesystem::temp_directory_path() / "snuggery-no-way-home.png";
            Do("shot " + picture.string());
            FAIL() << "No way home from " << Scene::Name() << ": see " << picture;
        }
        ExpectNoPetIsStuck();
        if (bout % 16 == 15) {
            Do("clock 30000");
        }
    }
}

TEST_F(RandomPlay, ObjectsAndMemoryStayFlatOverSceneChanges) {
    MoveIn();
    const int rounds = Setting("SNUGGERY_SCENE_CHANGES", 36) / (2 * kMinigames);
    std::map<int, size_t> objectsAtFirst;
    size_t bytesAtFirst = 0;
    for (int round = 0; round <= rounds; ++round) {
        for (int minigame = 0; minigame < kMinigames; ++minigame) {
            Visit(minigame);
            // What a game spawns is random, so only what outlives scenes is counted exactly.
            size_t lasting = 0;
            size_t all = 0;
            for (Object* root : Scene::Roots()) {
                root->ForEach([&](Object& object) {
                    ++all;
                    lasting += root->OutlivesScene() && object.name != "Sound";
                });
            }
            EXPECT_EQ(Scene::ObjectCount(), all);
            EXPECT_EQ(lasting, objectsAtFirst.try_emplace(minigame, lasting).first->second);
            UIManager::instance->OnHome();
            AwaitScene("House");
        }
        // The first round fills the caches.
        bytesAtFirst = round == 0 ? mallinfo2().uordblks : bytesAtFirst;
    }
    const size_t bytes = mallinfo2().uordblks;
    RecordProperty("heap", fmt::format("{} kB, then {} kB", bytesAtFirst / 1024, bytes / 1024));
    EXPECT_LE(bytes, bytesAtFirst + bytesAtFirst / 10);
}

TEST_F(RandomPlay, OneSeedAndOneScriptGiveOneGame) {
    std::vector<std::string> states;
    for (const char* data : {"first", "second"}) {
        driver.reset();
        Clock::Simulate(TestStartTime());
        options.runtime.dataFolder = folder.Path() / data;
        MoveIn();
        states.push_back(Do("monkey 200\nstate").Dump());
    }
    EXPECT_EQ(states[0], states[1]);
}

}  // namespace
}  // namespace snug
