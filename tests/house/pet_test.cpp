#include <fmt/core.h>

#include "game/manager/game_manager.h"
#include "game/tables/data_holder.h"
#include "house/dirt/item_dirty.h"
#include "house/item_manager.h"
#include "house/items/eat_item.h"
#include "house/pet/char_controller.h"
#include "house/pet/char_scale.h"
#include "house/pickups/star_item.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/scene.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/screen.h"
#include "support/game_test.h"

namespace snug {
namespace {

using Need = StatValueType;

class Pets : public GameTest {
protected:
    void SetUp() override {
        EnterHouse();
        pet = GameManager::instance->GetPetObjects<CharController>().at(0);
        ASSERT_TRUE(PlayUntil([&] { return pet->actionType == ActionType::None; }));
        Content(*pet);
    }

    static void Content(CharController& one) {
        for (const Need need : EnumValues<Need>()) {
            if (need != Need::Xp) {
                one.stats.FillValue(need);
            }
        }
    }

    static Ref<CharController> Adopt(PetType type, int level = 0) {
        int row = 0;
        while (DataHolder::Pet(row)->petType != type) {
            ++row;
        }
        const auto one =
            GameManager::instance->GetPetObject<CharController>(GameManager::instance->AddPet(row));
        one->playerPet->level = level;
        one->LoadSkill();
        return one;
    }

    static Ref<BaseFloorItem> Placed(ItemType type) {
        return ItemManager::instance->GetRandomItem(type);
    }

    static std::string OnScreen(Vec2 point) {
        const Vec2 pixel = Camera::Main()->WorldToScreen(point);
        return fmt::format("{:.0f},{:.0f}", pixel.x,
                           static_cast<float>(Screen::Height()) - pixel.y);
    }

    // Lifts it off the rug, and lets go over the item.
    void Carry(const BaseFloorItem& item) {
        const Vec2 grip(0, 4);
        pet->OnLove();
        pet->PlaceAt({15, -12, 0});
        Do("press " + OnScreen(Vec2(pet->Position()) + grip));
        Do("move " + OnScreen(Vec2(item.Position()) + grip) + " 0.5");
        Do("wait 1.5\nrelease\nwait 1");
    }

    bool IsSeated() const { return pet->Interaction() == InteractType::Equipment; }
    bool DecidesAgain() {
        return PlayUntil([&] { return pet->actionType == ActionType::None; }, 90);
    }

    Ref<CharController> pet;
};

TEST_F(Pets, AHungryPetEatsFromItsBowlAndEarnsAStar) {
    const Ref<EatItem> bowl = Placed(ItemType::Food)->Get<EatItem>();
    bowl->Fill();
    const float full = bowl->foodAmount;
    pet->stats.SetValue(Need::Food, 5);
    pet->starValue = 99;
    ASSERT_TRUE(PlayUntil([&] { return pet->anim->State() == "Eat"; }, 120));
    Do("wait 1.1");
    EXPECT_TRUE(pet->iconStatusObject->IsActive());
    EXPECT_EQ(pet->iconStatus, Need::Food);
    EXPECT_EQ(pet->direction, Direction::L);
    ASSERT_TRUE(DecidesAgain());
    EXPECT_GT(pet->stats.GetRatio(Need::Food), 0.4f);
    EXPECT_LT(bowl->foodAmount, full - 10);
    EXPECT_FALSE(bowl->IsBusy());
    EXPECT_TRUE(Scene::Find<StarItem>());
    EXPECT_GT(pet->playerPet->exp, 0);
}

TEST_F(Pets, OnlyAPetThatHasLearnedItUsesTheToilet) {
    for (const int level : {4, 5}) {
        pet->playerPet->level = level;
        pet->OnLevelUp();
        pet->stats.SetValue(Need::Toilet, 5);
        const size_t messes = Scene::FindAll<ItemDirty>().size();
        const auto isAtIt = [&] {
            return pet->anim->State() == "Pee" || pet->anim->State() == "Shit";
        };
        ASSERT_TRUE(
            PlayUntil([&] { return pet->actionType == ActionType::Toilet && isAtIt(); }, 120));
        EXPECT_EQ(IsSeated(), level == 5);
        ASSERT_TRUE(DecidesAgain());
        // What it leaves in the toilet cleans itself up.
        EXPECT_TRUE(level == 5 || Scene::FindAll<ItemDirty>().size() > messes);
    }
}

TEST_F(Pets, LeavingASeatByAnyRoadFreesItAndThePetDecidesAgain) {
    const Ref<BaseFloorItem> bed = Placed(ItemType::Bed);
    const std::function<void()> roads[] = {
        [&] { Do("tap OnCall"); }, [&] { pet->OnLove(); }, [&] { pet->OnEquipment(Need::Health); },
        [&] { GameManager::instance->UnEquipItem(bed->playerItem->realId); }};
    for (const auto& leave : roads) {
        pet->stats.SetValue(Need::Bed, 40);
        Carry(*bed);
        ASSERT_TRUE(IsSeated());
        EXPECT_EQ(pet->anim->State(), "Sleep");
        leave();
        Do("wait 0.1");
        EXPECT_FALSE(IsSeated() || pet->equipment || (bed && bed->IsBusy()));
        EXPECT_TRUE(DecidesAgain());
    }
}

TEST_F(Pets, ASickPetIgnoresTheWhistleAndIsRefusedByABowlButNotByABed) {
    pet->stats.SetValue(Need::Health, 5);
    ASSERT_TRUE(PlayUntil([&] { return pet->anim->State() == "Sick"; }, 120));
    Do("tap OnCall\nwait 1");
    EXPECT_EQ(pet->actionType, ActionType::Health);
    Carry(*Placed(ItemType::Water));
    EXPECT_FALSE(pet->equipment);
    EXPECT_EQ(pet->actionType, ActionType::Health);
    pet->stats.SetValue(Need::Bed, 40);
    Carry(*Placed(ItemType::Bed));
    EXPECT_EQ(pet->actionType, ActionType::Bed);
    pet->stats.SetValue(Need::Health, 60);
    EXPECT_TRUE(DecidesAgain());
}

TEST_F(Pets, ATapOpensThePanelAndPutsThePetBackDown) {
    pet->PlaceAt({15, -6, 0});
    Do("wait 0.1\ntap " + OnScreen({15, -2}) + "\nuntil PetInfoPanel 1");
    EXPECT_TRUE(PlayUntil([&] { return pet->actionType == ActionType::None; }, 1));
    EXPECT_LT(Distance(pet->Position(), {15, -6}), 2);
}

TEST_F(Pets, AnInterruptedFlightEndsOnTheFloorAndAGiftIgnoresTheWhistle) {
    const Ref<CharController> parrot = Adopt(PetType::Parrot);
    Do("wait 1\ntap OnCall\nwait 1");
    EXPECT_EQ(parrot->actionType, ActionType::Init);
    const auto isHighUp = [&] {
        Content(*parrot);
        return parrot->Interaction() == InteractType::Fly && parrot->charScale->height > 5;
    };
    ASSERT_TRUE(PlayUntil(isHighUp, 600));
    const Vec2 below = parrot->GroundPosition();
    parrot->OnLove();
    Do("wait 0.5");
    EXPECT_FALSE(Tween::IsMoving(parrot->Owner()));
    EXPECT_EQ(parrot->Interaction(), InteractType::None);
    EXPECT_LT(Distance(parrot->Position(), below), 3);
}

TEST_F(Pets, AStartledTortoiseStaysOnItsBackUntilItIsCalled) {
    const Ref<CharController> tortoise = Adopt(PetType::Tortoise);
    GameManager::instance->UnEquipPet(pet->playerPet->realId);
    Do("wait 10");
    tortoise->OnSupprised();
    Do("wait 60");
    EXPECT_EQ(tortoise->actionType, ActionType::Supprised);
    Do("tap OnCall\nwait 1");
    EXPECT_EQ(tortoise->actionType, ActionType::OnCall);
}

TEST_F(Pets, NeedsSurviveARestart) {
    pet->stats.SetValue(Need::Bath, 22);
    Do("wait 1.1");
    EnterHouse();
    pet = GameManager::instance->GetPetObjects<CharController>().at(0);
    EXPECT_NEAR(pet->stats.GetValue(Need::Bath), 22, 1);
    EXPECT_TRUE(pet->charObject->Find("dirt_1")->IsActive());
}

// The player keeps the bowls full and the pets well, and blows the whistle now and then.
TEST_F(Pets, FivePetsLiveAnHourWithoutGettingStuck) {
    constexpr double kLongestAction = 240;
    std::vector<Ref<CharController>> pets = {
        pet, Adopt(PetType::Cat, 20), Adopt(PetType::Parrot, 20), Adopt(PetType::Tortoise, 6),
        Adopt(PetType::Rabbit, 12)};
    std::vector<std::pair<ActionType, double>> doing(pets.size(), {ActionType::None, Time::Now()});
    std::set<ActionType> seen;
    RandomStream player(7);
    for (const double end = Time::Now() + 3600; Time::Now() < end;) {
        const double whistle = Time::Now() + player.Real(0.1f, 200);
        const auto watch = [&] {
            for (size_t i = 0; i < pets.size(); ++i) {
                if (pets[i]->actionType != doing[i].first) {
                    doing[i] = {pets[i]->actionType, Time::Now()};
                    seen.insert(doing[i].first);
                }
            }
            return Time::Now() >= whistle;
        };
        PlayUntil(watch, 201);
        for (size_t i = 0; i < pets.size(); ++i) {
            const CharController& one = *pets[i];
            ASSERT_LT(Time::Now() - doing[i].second, kLongestAction) << EnumName(one.actionType);
            ASSERT_TRUE(Box({-271, -27}, {151, 1}).Contains(one.GroundPosition()) ||
                        one.actionType == ActionType::Init);
            ASSERT_TRUE(one.equipment || one.Interaction() != InteractType::Equipment);
            pets[i]->stats.FillValue(Need::Health);
            pets[i]->stats.FillValue(Need::Physic);
        }
        for (const Ref<EatItem>& bowl : Scene::FindAll<EatItem>()) {
            bowl->Fill();
        }
        for (const Ref<CharController>& one : pets) {
            one->OnCall();
        }
    }
    using enum ActionType;
    EXPECT_THAT(seen, testing::IsSupersetOf({Food, Water, Toilet, Bed, Bath, Toy, Patrol, Teased}));
}

}  // namespace
}  // namespace snug
