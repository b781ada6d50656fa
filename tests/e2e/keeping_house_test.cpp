#include "game/tables/data_holder.h"
#include "house/items/eat_item.h"
#include "support/house_play_test.h"

namespace snug {
namespace {

// A devoted player, who earns everything with a finger alone.
class KeepingHouse : public HousePlayTest {
protected:
    static int Done(int achivementId) { return Game().GetAchivementValue(achivementId); }

    // Does the rounds until `done`; false if an hour is not enough.
    bool KeepHouseUntil(const std::function<bool()>& done) {
        for (const double end = Time::RealNow() + 3600; !done(); Do("wait 1")) {
            if (Time::RealNow() > end) {
                return false;
            }
            if (!Sees("LevelUpPanel")) {
                DoTheRounds();
            }
        }
        return true;
    }

private:
    void DoTheRounds() {
        for (const ItemType kind : {ItemType::Food, ItemType::Water}) {
            if (const EatItem& bowl = Placed<EatItem>(kind); !bowl.CanEat()) {
                Tap(MiddleOf(bowl));
            }
        }
        for (const char* target : {"MouseController", "BeeController", "ItemDirty", "StarItem"}) {
            if (Sees(target)) {
                Try(fmt::format("tap {}", target));
            }
        }
        // A stray tap on the pet opens its popup.
        if (Sees("PetInfoPanel")) {
            Do("tap PetInfoPanel/Close\n wait 0.5");
        }
        CarryToWhatItWants();
        PanTo(15);
    }

    void CarryToWhatItWants() {
        for (const ItemType kind : {ItemType::Toilet, ItemType::Bed, ItemType::Bath}) {
            const CharController& pet = FirstPet();
            if (pet.stats.GetRatio(CharController::GetStatValueType(kind)) < 0.4f &&
                pet.Interaction() == InteractType::None) {
                Do("tap OnCall");
                PlayUntil([&] { return Sees("CharController") && pet.isArrived; });
                CarryAndDrop(MiddleOf(pet), MiddleOf(Placed(kind)));
            }
        }
    }
};

bool IsEarnedAtHome(const Achivement& row) {
    using enum AchivementType;
    return row.achivementType == Do_Action || row.achivementType == Clean ||
           row.achivementType == Tap_Animal;
}

TEST_F(KeepingHouse, EveryAchievementOfTheHouseCanBeEarned) {
    EnterWithPet();
    for (const int id : DataHolder::Achivements()->AvailableIds(IsEarnedAtHome)) {
        EXPECT_TRUE(KeepHouseUntil([id] { return Done(id) > 0; }))
            << DataHolder::Achivement(id)->GetName(0);
    }
}

TEST_F(KeepingHouse, ItEarnsALevelAQuestAnAchievementAndAnOutfit) {
    constexpr int kCleaning = 6;
    EnterWithPet();
    for (int day = 0; day < 60 && !Game().PlayerQuest(kCleaning); ++day) {
        Do("clock 86400");
        EnterHouse();
    }
    const auto quest = Game().PlayerQuest(kCleaning);
    ASSERT_TRUE(quest);

    ASSERT_TRUE(KeepHouseUntil([this] { return Sees("LevelUpPanel"); }));
    Do("wait 2.1\n tap LevelUpPanel/Close");
    EXPECT_EQ(Game().GetDiamond(), 5);

    ASSERT_TRUE(KeepHouseUntil([] { return FirstPet().playerPet->level >= 2; }));
    ASSERT_TRUE(KeepHouseUntil([&] { return Done(kCleaning) >= quest->GetGoal(); }));
    Do("wait 5\n tap OnAchivementPanel");
    const int diamonds = Game().GetDiamond();
    const auto& quests = Game().myPlayer.playerQuests;
    Do(fmt::format("tap QuestRow/Collect#{}", std::ranges::find(quests, quest) - quests.begin()));
    Do(fmt::format("tap AchivementRow/Collect#{}", kCleaning));
    EXPECT_EQ(Game().GetDiamond(), diamonds + 2);

    Do("tap OnPetPanel\n tap Equiped/CardFrameUI\n tap OnInfo\n tap AccessoryUI#1");
    EXPECT_EQ(FirstPet().playerPet->accessoryId, 1);
}

}  // namespace
}  // namespace snug
