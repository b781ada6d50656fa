/*
 * Plays the house with taps, drags and waits until achievements, a level, a quest and an outfit
 * have been earned. KeepHouseUntil repeats one round of chores until a condition holds: fill the
 * bowls, tap what lies in view, and carry the pet to what it lacks. The level-up panel interrupts
 * the rounds, because the tests wait to see it and it closes by itself.
 */
#include "game/tables/data_holder.h"
#include "house/dirt/item_dirty.h"
#include "house/items/eat_item.h"
#include "house/pests/pest.h"
#include "house/pickups/star_item.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/screen.h"
#include "platform/widgets/interface_pointer.h"
#include "support/house_play_test.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

// A devoted player, who earns everything with a finger alone.
class KeepingHouse : public HousePlayTest {
protected:
    static int Done(int achivementId) { return Game().GetAchivementValue(achivementId); }

    static bool IsLevelUpShown() { return bool(UIManager::instance->levelUpPanel); }

    // Does the rounds until `done`; false if an hour is not enough.
    bool KeepHouseUntil(const std::function<bool()>& done) {
        // The condition is looked at before each round, so one that already holds costs no play.
        // The hour is counted by Time::RealNow().
        for (const double end = Time::RealNow() + 3600; !done(); Do("wait 1")) {
            if (Time::RealNow() > end) {
                return false;
            }
            if (!IsLevelUpShown()) {
                DoTheRounds();
            }
        }
        return true;
    }

private:
    static bool IsWithinReach(const Component& touchable) {
        // A thing counts only if its middle is on the screen and no part of the interface covers
        // that pixel. Otherwise the tap would press a button or panel in front of it.
        const Vec2 pixel = Camera::Main()->WorldToScreen(MiddleOf(touchable));
        return Box{{0, 0}, Screen::Size()}.Contains(pixel) && !HitInterface(pixel).object;
    }

    template <class T>
    void TapThoseInView() {
        // The list is made before the first tap, and a tap can remove things that are still to
        // come in it, so each reference is tested again on its turn.
        for (const Ref<T>& one : Scene::FindAll<T>()) {
            if (one && IsWithinReach(*one)) {
                Tap(MiddleOf(*one));
            }
        }
    }

    void DoTheRounds() {
        for (const ItemType kind : {ItemType::Food, ItemType::Water}) {
            if (const EatItem& bowl = Placed<EatItem>(kind); !bowl.CanEat()) {
                Tap(MiddleOf(bowl));
            }
        }
        TapThoseInView<Pest>();
        TapThoseInView<ItemDirty>();
        TapThoseInView<StarItem>();
        // A stray tap on the pet opens its popup, and one on the level display the profile.
        if (UIManager::instance->petInfoPanel) {
            Do("tap PetInfoPanel/Close\n wait 0.5");
        }
        if (UIManager::instance->userInfoPanel) {
            Do("tap UserInfoPanel/Close\n wait 0.5");
        }
        CarryToWhatItWants();
        PanTo(15);
    }

    // Stops once a level's panel shows, which closes itself after some seconds and would otherwise
    // go unseen while the pet comes.
    void CarryToWhatItWants() {
        for (const ItemType kind : {ItemType::Toilet, ItemType::Bed, ItemType::Bath}) {
            const CharController& pet = FirstPet();
            // A need is met only below 0.4 of its full value, so 0.39 sends the pet and 0.4 does
            // not. A pet that is busy is left to finish.
            if (pet.stats.GetRatio(CharController::GetStatValueType(kind)) < 0.4f &&
                pet.Interaction() == InteractType::None && !IsLevelUpShown()) {
                Do("tap OnCall");
                // Both are needed before the drag: the pet has come to rest, and its middle can be
                // touched.
                PlayUntil(
                    [&] { return IsLevelUpShown() || (IsWithinReach(pet) && pet.isArrived); });
                if (IsLevelUpShown()) {
                    return;
                }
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
    // Only the kinds that IsEarnedAtHome lets through are tried, one after another in the same
    // house, so progress made for one also counts for the next.
    for (const int id : DataHolder::Achivements()->AvailableIds(IsEarnedAtHome)) {
        EXPECT_TRUE(KeepHouseUntil([id] { return Done(id) > 0; }))
            << DataHolder::Achivement(id)->GetName(0);
    }
}

TEST_F(KeepingHouse, ItEarnsALevelAQuestAnAchievementAndAnOutfit) {
    constexpr int kMouse = 7;
    EnterWithPet();
    // Which quests a day brings is left to chance, so each turn moves the clock on by 86400
    // seconds, one day, changes the seed and enters again, up to 60 times.
    for (int day = 0; day < 60 && !Game().PlayerQuest(kMouse); ++day) {
        Do("clock 86400");
        ++*options.runtime.seed;
        EnterHouse();
    }
    const auto quest = Game().PlayerQuest(kMouse);
    ASSERT_TRUE(quest);

    ASSERT_TRUE(KeepHouseUntil(IsLevelUpShown));
    Do("wait 2.1\n tap LevelUpPanel/Close");
    EXPECT_EQ(Game().GetDiamond(), 5);

    ASSERT_TRUE(KeepHouseUntil([] { return FirstPet().playerPet->level >= 2; }));
    ASSERT_TRUE(KeepHouseUntil([&] { return Done(kMouse) >= quest->GetGoal(); }));
    Do("wait 5\n tap OnAchivementPanel");
    // Read just before the two rewards are collected, so the rise of 2 checked below is theirs
    // together.
    const int diamonds = Game().GetDiamond();
    const auto& quests = Game().myPlayer.playerQuests;
    // The row's number is the quest's place in the player's list: a quest at the third place is
    // collected with #2.
    Do(fmt::format("tap QuestRow/Collect#{}", std::ranges::find(quests, quest) - quests.begin()));
    Do(fmt::format("tap AchivementRow/Collect#{}", kMouse));
    EXPECT_EQ(Game().GetDiamond(), diamonds + 2);

    Do("tap OnPetPanel\n tap Equiped/CardFrameUI\n tap OnInfo\n tap AccessoryUI#1");
    EXPECT_EQ(FirstPet().playerPet->accessoryId, 1);
}

}  // namespace
}  // namespace snug
