/*
 * Checks the shipped pet catalogue against its art: icons, skins, animation states and
 * accessories. The tests walk the pet ids from 0 until DataHolder::Pet finds none, read each pet's
 * prefab file and build its skins from the JSON in it. Each skin is removed again before the next
 * is built.
 */
#include <set>

#include "game/shell/asset_manager.h"
#include "game/tables/data_holder.h"
#include "platform/anim/animator.h"
#include "platform/core/json.h"
#include "platform/core/resources.h"
#include "platform/core/template.h"
#include "support/runtime_test.h"

namespace snug {
namespace {

// Every state that a pet's routines ask of its skin.
constexpr std::string_view kStates[] = {
    "Idle",        "Idle_L",      "Standby",      "Walk_L",         "Run_L",
    "Run_Angry_L", "Speak_L",     "Love",         "Special",        "Eat",
    "Drink",       "Sleep",       "Pee",          "Shit",           "Soap",
    "Shower",      "Shake",       "Sick",         "Injured_L",      "Itching_L",
    "Hold",        "Drop",        "Fall_L",       "Tease",          "Teased",
    "Play_Jump",   "Play_Slider", "Play_Circle",  "Play_Spring",    "Play_Swing",
    "Play_Dance",  "Play_Fun",    "Play_Seesaw",  "Play_Carrier",   "Play_Sprinkler",
    "Play_Flying", "Wait_Seesaw", "Wait_Carrier", "Wait_Sprinkler", "Wait_Flying"};

// The comparison adds 1 for a match and 0 otherwise.
int CountTagged(Object& skin, std::string_view tag) {
    int count = 0;
    skin.ForEach([&](Object& piece) { count += piece.tag == tag; });
    return count;
}

// Counts active pieces only, so the result depends on the pose that the skin holds at the time.
int CountShown(Object& skin, std::string_view prefix) {
    int count = 0;
    skin.ForEach([&](Object& piece) { count += piece.name.starts_with(prefix); }, Search::Active);
    return count;
}

// Steps through a state and expects exactly one pair of eyes and one mouth at each moment, so that
// a change of face neither leaves a gap nor shows two. A failed ASSERT leaves only this function,
// and the caller goes on with the next state.
void ExpectOneFaceThroughout(Object& skin, std::string_view state) {
    constexpr int kMoments = 12;
    Animator& animator = *skin.Get<Animator>();
    ASSERT_TRUE(animator.HasState(state)) << state;
    animator.Replay(state);
    // Both ends are included: 13 samples, from 0/12 to 12/12 of the length.
    for (int moment = 0; moment <= kMoments; ++moment) {
        animator.SetTime(animator.Length() * static_cast<float>(moment) / kMoments);
        // The counts look at the pieces and not at the animator, so the pose is applied after each
        // change of time.
        animator.Pose();
        ASSERT_EQ(CountShown(skin, "eyes_"), 1) << state;
        ASSERT_EQ(CountShown(skin, "mouth_"), 1) << state;
    }
}

class PetCatalogueTest : public RuntimeTest {
protected:
    // These tests run without the game's managers, so the tables are loaded here.
    PetCatalogueTest() { DataHolder::Instance().Init(); }
};

TEST_F(PetCatalogueTest, HoldsEverySpeciesAndRarityWithTheirIcons) {
    std::set<PetType> species;
    std::set<RareType> rarities;
    // Ids have to run without gaps, as the first missing one ends the loop. The two totals below
    // would reveal a catalogue cut short in a way that loses a species or a rarity.
    for (int id = 0; const auto pet = DataHolder::Pet(id); ++id) {
        species.insert(pet->petType);
        rarities.insert(pet->rareType);
        EXPECT_TRUE(AssetManager::GetPetIcon(id)) << pet->prefabName;
        EXPECT_GE(pet->accessoryNumber, 3) << pet->prefabName;
        // Starts at 1, because number 0 is the skin without an accessory: a pet with
        // accessoryNumber 3 has three skins but needs icons for 1 and 2 only.
        for (int accessory = 1; accessory < pet->accessoryNumber; ++accessory) {
            EXPECT_TRUE(AssetManager::GetAccessoryIcon(accessory, id)) << pet->prefabName;
        }
    }
    EXPECT_EQ(species.size(), 12u);
    EXPECT_EQ(rarities.size(), 4u);
}

TEST_F(PetCatalogueTest, EveryAccessoryHasASkinThatPlaysEveryState) {
    for (int id = 0; const auto pet = DataHolder::Pet(id); ++id) {
        SCOPED_TRACE(pet->prefabName);
        const Json file = Resources::ReadJson("Prefabs/Pets/" + pet->prefabName);
        const Json::Array& skins = file["components"]["CharController"]["skinPrefabs"].AsArray();
        // One skin for each accessory number, the bare one included.
        EXPECT_EQ(std::ssize(skins), pet->accessoryNumber);
        for (const Json& written : skins) {
            const Ref<Object> skin = Template::FromJson(written, pet->prefabName).Instantiate();
            EXPECT_EQ(skin->Children().front()->name, "Overhead");
            EXPECT_EQ(CountTagged(*skin, "Shadow"), 1);
            EXPECT_EQ(CountTagged(*skin, "Dirty"), 3);
            for (const std::string_view state : kStates) {
                ExpectOneFaceThroughout(*skin, state);
            }
            skin->Remove();
        }
        Frames();
    }
}

// A skin wears one accessory, and another accessory comes only with another skin: the ones that it
// goes without can never show on it, so rehearsals leave them out as they do finery.
TEST_F(PetCatalogueTest, ASkinRehearsesNoAccessoryThatItGoesWithout) {
    for (int id = 0; const auto pet = DataHolder::Pet(id); ++id) {
        SCOPED_TRACE(pet->prefabName);
        const Json file = Resources::ReadJson("Prefabs/Pets/" + pet->prefabName);
        const Json::Array& skins = file["components"]["CharController"]["skinPrefabs"].AsArray();
        // Gathered over all the skins first, since a single skin's "pieces" need not name the
        // accessories of the others.
        std::set<std::string> accessories;
        for (const Json& written : skins) {
            if (const Json* pieces = written.Find("pieces")) {
                for (const auto& [piece, set] : pieces->AsObject()) {
                    accessories.insert(piece);
                }
            }
        }
        // One less than the number of skins, because the bare skin brings no piece of its own.
        EXPECT_EQ(std::ssize(accessories), pet->accessoryNumber - 1);
        for (const Json& written : skins) {
            const Ref<Object> skin = Template::FromJson(written, pet->prefabName).Instantiate();
            for (const std::string& accessory : accessories) {
                const Ref<Object> piece = skin->Find(accessory);
                // Every skin must contain the pieces of all accessories, even those that it does
                // not wear.
                ASSERT_TRUE(piece) << accessory;
                // A piece that is switched on passes at once. One that is switched off must not be
                // marked for rehearsal while hidden.
                EXPECT_TRUE(piece->IsActiveSelf() || !piece->IsRehearsedHidden()) << accessory;
            }
            skin->Remove();
        }
        Frames();
    }
}

}  // namespace
}  // namespace snug
