/*
 * Drives the pet, inventory and house item panels of a running game through scripts of taps, then
 * checks both what is on the screen and what the game holds. The fixture enters the house and
 * waits for a pet, so a test starts with a first pet to work on. Items, extra pets and experience
 * are added by direct calls on the game, and what a player would do goes through taps. Coins and
 * counts are checked as exact totals, so they depend on the state in which the house was entered.
 */
#include <algorithm>

#include "game/manager/game_manager.h"
#include "game/tables/data_holder.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/gfx/picture.h"
#include "platform/gfx/screen.h"
#include "support/game_test.h"
#include "ui/cards/pet_info_panel.h"
#include "ui/collection/collection_panel.h"
#include "ui/panel_openings.h"
#include "ui/ui_manager.h"

namespace snug {
namespace {

class CollectionTest : public GameTest {
protected:
    CollectionTest() {
        EnterHouse();
        PlayUntil([] { return !Game().charController.empty(); });
    }

    // Looks the pet up anew at each call, so it may be used again after another EnterHouse. With
    // no pet, at throws and the test fails.
    static PlayerPet& FirstPet() { return *Game().myPlayer.petDatas.at(0); }

    // Takes the first fitting row in the order of AvailableIds. When no row fits, at throws, so a
    // change to the table shows up as a failure here.
    static int ItemOf(ItemType type, RareType rarity) {
        const auto fits = [=](auto& row) { return row.itemType == type && row.rareType == rarity; };
        return DataHolder::Items()->AvailableIds(fits).at(0);
    }

    // Highlights the card of that row of the item table.
    void TapItem(int id) {
        const std::string name = DataHolder::Item(id)->GetName(0);
        Do(fmt::format("tap \"{}\"", name));
    }
};

TEST_F(CollectionTest, APetIsPutAwayBroughtBackAndSold) {
    Do("tap OnPetPanel\n until \"Found 1/100\"\n tap Equiped/CardFrameUI\n tap OnUse");
    EXPECT_TRUE(Game().GetPetObjects().empty());

    // A pet that was put away is still owned, but its card has moved from Equiped to Have, and
    // without an object in the house it has no stat boxes to show.
    Do("tap Have/CardFrameUI\n tap OnInfo\n until PetInfoPanel/OnSell");
    EXPECT_FALSE(Sees("StatBoxUI"));
    Do("tap PetInfoPanel/OnUse\n until Equiped/CardFrameUI");
    EXPECT_EQ(Game().GetPetObjects().size(), 1u);

    // A tap on the background takes the highlight off.
    Do("wait 1\n tap \"In the house\"\n wait 1");
    EXPECT_FALSE(Sees("OnInfo"));

    // The first sale is cancelled and must leave the popup open with the pet in it, as the second
    // tap on OnSell relies on that. Only the confirmed sale brings the count from 1 to 0.
    Do(R"(tap Equiped/CardFrameUI
          tap OnInfo
          until StatBoxUI#8
          tap OnSell
          until "Do you want to sell?"
          tap Cancel
          tap OnSell
          tap OK
          until "Found 0/100")");
    EXPECT_EQ(Game().GetCoin(), 1500);
    EXPECT_TRUE(Game().GetPetObjects().empty());
}

TEST_F(CollectionTest, ANewNameAndOutfitAreKept) {
    FirstPet().AddExp(40);
    // Six backspaces clear the old name. Two blanks alone are not taken as a name, so "Beagle" is
    // shown again; the second name holds markup and letters beyond ASCII and must stand just as it
    // was typed.
    Do(R"(tap OnPetPanel
          tap Equiped/CardFrameUI
          tap OnInfo
          tap Edit
          type \b\b\b\b\b\b  \n
          until "Beagle"
          tap Edit
          type \b\b\b\b\b\b<i>Đậu\n
          until "<i>Đậu"
          tap AccessoryUI#1)");
    EXPECT_TRUE(Sees("\"Level 6\""));
    // Try, as this tap need not succeed: at level 6 the second accessory must not replace the
    // first, which the check of accessoryId after the return to the house confirms.
    Try("tap AccessoryUI#2");

    EnterHouse();
    EXPECT_EQ(FirstPet().petName, "<i>Đậu");
    EXPECT_EQ(FirstPet().accessoryId, 1);
}

TEST_F(CollectionTest, TreatsAreUsedOneByOneAndSoldAllAtOnce) {
    const int treat = ItemOf(ItemType::Service, RareType::Rare);
    Game().AddItem(treat, 4);
    PetStat& needs = Game().GetPetObject(1)->stats;
    // From 40, the treat has to add more than 50 for the check below to pass.
    needs.SetValue(StatValueType::Bed, 40);

    // The panel counts kinds, not pieces: four treats show as "1/20", and using one leaves "x 3".
    // The single sale below takes all three, which brings the count to "0/20".
    Do("tap OnInventoryPanel\n until \"1/20\"\n tap Have/CardFrameUI\n tap OnUse\n until \"x 3\"");
    EXPECT_GT(needs.GetValue(StatValueType::Bed), 90);

    Do("tap OnInfo\n until \"150\"\n tap OnSell\n tap OK\n until \"0/20\"");
    EXPECT_EQ(Game().GetCoin(), 650);
}

TEST_F(CollectionTest, TheHouseKeepsARoomAndAFirstAidBox) {
    const int room = ItemOf(ItemType::Room, RareType::Rare);
    Game().AddItem(room);
    Do("tap OnItemPanel");
    // Neither row can be sold at this point. They differ in OnUse, which 64 offers and 17 does
    // not; 17 can be sold further down, once another room is in use.
    for (const int needed : {17, 64}) {
        TapItem(needed);
        EXPECT_EQ(Try("until OnUse 1"), needed == 64);
        Do("tap OnInfo\n until Details");
        EXPECT_FALSE(Sees("OnSell"));
        Do("tap ItemInfoPanel/Close\n wait 1");
    }

    TapItem(room);
    Do("tap OnUse");
    EXPECT_TRUE(Game().IsEquipItem(room));
    TapItem(17);
    Do("tap OnInfo\n tap OnSell\n tap OK");
    EXPECT_FALSE(Game().IsHaveItem(17));
}

TEST_F(CollectionTest, TheFilterGoesRoundAndOutlastsAClosing) {
    Game().AddItem(ItemOf(ItemType::Bed, RareType::Epic));
    Do("tap OnItemPanel");
    const auto placeOfEpic = [] {
        const auto& cards = UIManager::instance->itemPanel->equipAnchor->Children();
        const auto rarityOf = [](Object* card) { return card->Get<CardFrameUI>()->Rarity(); };
        // Gives the place of the first epic card, counted from 0, or the number of cards if there
        // is none.
        return std::ranges::find(cards, RareType::Epic, rarityOf) - cards.begin();
    };
    const auto byKind = placeOfEpic();

    Do("tap OnFilter");
    // Eleven cards of other rarities come before the first epic one in this order.
    EXPECT_EQ(placeOfEpic(), 11);
    // The second tap sets the order that the label calls "Rarest first"; closing and opening the
    // panel must not reset it. A third tap leads back to the first order, so the round has three
    // steps.
    Do("tap OnFilter\n tap ItemPanel/Close\n tap OnItemPanel\n until \"Rarest first\"");
    EXPECT_EQ(placeOfEpic(), 0);
    Do("tap OnFilter");
    EXPECT_EQ(placeOfEpic(), byKind);
}

// The pixels of the middle of the screen, which the popup about a pet covers even as it pops in, so
// that the house behind, which goes on, is left out.
std::vector<Pixel> Middle(const Picture& picture) {
    const int width = picture.Width();
    const int height = picture.Height();
    std::vector<Pixel> pixels;
    // A picture of 1000 by 500 gives rows 110 to 409 and columns 180 to 819, which is 300 rows of
    // 640 pixels.
    for (int y = height * 22 / 100; y < height * 82 / 100; ++y) {
        const auto row = picture.Pixels().subspan(static_cast<size_t>(y * width));
        pixels.insert(pixels.end(), row.begin() + width * 18 / 100, row.begin() + width * 82 / 100);
    }
    return pixels;
}

// The popup about a pet is made hidden for the first pet while the house is idle, and loaded as it
// opens, for that pet, over a popup made after it, for one of another kind and level, or for one
// put away: either way it pops in and stands as a popup made there for that pet, which the next
// opening makes.
TEST_F(CollectionTest, ThePetInfoMadeAheadOpensAsOneMadeThereForAnyPet) {
    // The second pet differs from the first in kind and by more than five levels, so a popup that
    // kept anything of the first pet would show it in the pictures.
    const int otherKind = FirstPet().iD == 0 ? 1 : 0;
    const std::shared_ptr<PlayerPet> other = Game().GetPlayerPet(Game().AddPet(otherKind));
    other->AddExp(400);
    Game().SavePlayer();
    ASSERT_GT(other->level, FirstPet().level + 5);
    // With no stats, as it is not in the house.
    const int putAway = Game().AddPet(2);
    Game().UnEquipPet(putAway);
    Game().SavePlayer();
    const std::pair<int, bool> cases[] = {
        {FirstPet().realId, true}, {other->realId, false}, {putAway, false}};
    for (const auto& [realId, overAnother] : cases) {
        EnterHouse();
        Do("wait 5");
        UIManager& ui = *UIManager::instance;
        const std::shared_ptr<PlayerPet> pet = Game().GetPlayerPet(realId);
        ASSERT_TRUE(pet);
        // Search::All is needed to find the popup while it is still hidden.
        const std::vector<Ref<PetInfoPanel>> made = Scene::FindAll<PetInfoPanel>(Search::All);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_FALSE(made[0]->Owner().IsActiveSelf() || ui.IsPopUpOpen());
        // The pets' needs stand still, so that their bars do.
        Time::SetScale(0);
        // Opens the popup, takes one picture as it pops in and one when it has come to rest, then
        // steps back at most twice: once for the popup and once for the panel that may lie under
        // it.
        const auto open = [&] {
            if (overAnother) {
                ui.OnHouseNamePanel();
                Do("wait 1");
            }
            ui.OnPetInfoPanel(pet);
            Do("wait 0.1");
            std::vector<Picture> seen;
            seen.push_back(Screen::Capture());
            Do("wait 1");
            seen.push_back(Screen::Capture());
            EXPECT_EQ(Sees("StatBoxUI"), realId != putAway);
            for (int step = 0; step < 2 && IsAnyPanelOpen(); ++step) {
                ui.StepBack();
                Do("wait 1");
            }
            return seen;
        };
        const std::vector<Picture> ahead = open();
        // Closing has destroyed the popup made ahead, so the next opening cannot use it and has to
        // make its own.
        EXPECT_FALSE(made[0]);
        const std::vector<Picture> there = open();
        for (size_t i = 0; i < ahead.size(); ++i) {
            EXPECT_TRUE(std::ranges::equal(Middle(ahead[i]), Middle(there[i])))
                << pet->iD << " picture " << i;
        }
        Time::SetScale(1);
    }
}

TEST_F(CollectionTest, AFriendsPetCanOnlyBeLookedAt) {
    // The copy has the same ids and name as the player's own pet but is another object, so the
    // popup cannot go by those alone when it decides which buttons to offer.
    const auto namesake = std::make_shared<PlayerPet>(FirstPet());
    UIManager::instance->OnPetInfoPanel(namesake);
    Do("until Details");
    EXPECT_FALSE(Sees("OnSell") || Sees("OnUse") || Sees("Edit"));
}

TEST_F(CollectionTest, ARewardCardIsCollectedOnceAndKeepsItsMark) {
    for (const CardFrameType kind : {CardFrameType::Coin, CardFrameType::Pet}) {
        const auto card = Template::Load("Prefabs/Ui/Cards/RewardCard")
                              .Instantiate<CardFrameUI>(&UIManager::instance->Owner());
        int collected = 0;
        card->Load({0, kind, 1}, [&](int) { ++collected; });
        Do("tap CardFrameUI\n tap CardFrameUI");
        card->ReLoad();
        EXPECT_EQ(collected, 1);
        EXPECT_TRUE(Sees("Received"));
        // Without this, the "Received" of the coin card would still be on the screen and satisfy
        // the check for the pet card.
        card->Owner().Remove();
    }
}

}  // namespace
}  // namespace snug
