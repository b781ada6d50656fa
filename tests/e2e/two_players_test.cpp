/*
 * Runs one player after another against a single server process and checks that each sees the
 * other's score, photo, pet name and bed. Both players settle in first, so that both records are
 * on the server before either looks. Bob is still the one playing when the checks begin, so he
 * looks at Ann's first, and then Ann's folder is taken up again.
 */
#include "game/manager/game_manager.h"
#include "house/item_manager.h"
#include "platform/widgets/image.h"
#include "support/minigame_test.h"
#include "support/server_process.h"
#include "ui/account/user_profile_panel.h"
#include "ui/social/leader_board_panel.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

constexpr int kFruitCatch = 5;

// Two devices take turns on one `snuggery-server`, by taps alone.
class TwoPlayers : public MinigameTest {
protected:
    // What a player has made, for the other to see.
    struct Made {
        std::string name;
        int score = 0;
        std::string petName;
    };

    TwoPlayers() { options.runtime.settings.Set("ApiUrl", _server.ApiUrl()); }

    // The folder carries the player's name, so a second call for "Ann" goes back to the folder
    // that her first one used.
    void PlayAs(const std::string& name) {
        options.runtime.dataFolder = folder.Path() / name;
        EnterHouse();
    }

    Made SettleIn(const std::string& name) {
        PlayAs(name);
        // In the raw string \n stays two characters, which reach the driver as part of its type
        // command.
        Do(fmt::format(R"(wait 10
                          tap OnPetPanel
                          tap Equiped/CardFrameUI
                          tap OnInfo
                          tap Edit
                          type {0}'s pup\n
                          tap PetInfoPanel/Close
                          tap PetPanel/Close
                          tap OnUserInfoPanel
                          tap OnEdit
                          type {0}\n
                          tap OnAvatarPanel
                          tap TakePhoto
                          until OnShopPanel)",
                       name));
        OpenGame(kFruitCatch);
        PassGuide();
        PlayToResult();
        // A round can leave no score, and ExpectToSee needs a real one to compare, so the game is
        // replayed until one is stored.
        while (Stored(kFruitCatch) == 0) {
            Replay();
            PassGuide();
            PlayToResult();
        }
        GoHome();
        // Long enough for the record to be sent.
        Do("wait 90");
        return {name, Stored(kFruitCatch), name + "'s pup"};
    }

    void ExpectToSee(const Made& other) {
        Do(fmt::format("tap OnGamePanel\n tap OnRank#{}\n until \"{}\"\n wait 3", kFruitCatch,
                       other.name));
        const LeaderBoardPanel& board = *UIManager::instance->leaderBoardPanel;
        // The lines below index the first item, so a wrong count must end this method at once.
        ASSERT_EQ(board.items.size(), 1);
        EXPECT_EQ(board.items[0]->score->text, std::to_string(other.score));
        const Drawing& portrait = board.items[0]->userProfilePanel->avatar->drawing;
        EXPECT_TRUE(portrait && portrait.Path().empty()) << "it is not a photo";

        Do(fmt::format("tap OnVisit\n until FriendPanel\n until \"{}\"", other.name));
        EXPECT_EQ(GameManager::instance->GetPetObject(1)->playerPet->petName, other.petName);
        EXPECT_EQ(ItemManager::instance->ItemCount(ItemType::Bed), 1);
    }

private:
    // Outlives every change of player, or the second would find nothing of the first.
    ServerProcess _server;
};

TEST_F(TwoPlayers, SeeEachOthersScoresPhotosAndHouses) {
    const Made ann = SettleIn("Ann");
    const Made bob = SettleIn("Bob");
    ExpectToSee(ann);
    PlayAs("Ann");
    ExpectToSee(bob);
}

}  // namespace
}  // namespace snug
