/*
 * Plays the yard scene by driver commands and checks what the Yard component has recorded, where
 * the camera stands and which popups exist. GoogleTest makes a new fixture for each test, and its
 * constructor launches the scene, so clicks and typed names do not carry over from one test to the
 * next.
 */
#include "e2e/yard.h"
#include "platform/core/scene.h"
#include "platform/physics/body.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/popup.h"
#include "platform/widgets/scroll_view.h"
#include "support/game_test.h"

namespace snug {
namespace {

class YardTest : public GameTest {
protected:
    YardTest() {
        options.scene = "Yard";
        Launch();
    }

    static Yard& TheYard() { return *Scene::Find<Yard>(); }
    static Vec2 View() { return Scene::Find("Camera")->Position(); }
};

TEST_F(YardTest, TheDogRunsRoundTheBushAndTheBallBounces) {
    const Box bush{{-10, -14}, {10, 3}};
    bool hasBounced = false;
    EXPECT_TRUE(PlayUntil([&] {
        // Checked at each call of the condition, since the dog's place at the end says nothing of
        // its way there.
        EXPECT_FALSE(bush.Contains(TheYard().dog->Position()));
        // The ball moves up fast only for moments, so one sighting is remembered.
        hasBounced |= Scene::Find<Body>()->velocity.y > 10;
        // The yard's goal is x = 30, so 29 is passed shortly before the dog turns back.
        return TheYard().dog->Position().x > 29;
    }));
    EXPECT_TRUE(hasBounced);
}

TEST_F(YardTest, ADragPansTheViewAndGlidesOnUnlessItBeganOnTheInterface) {
    // The press lands on a button and the release elsewhere, so neither the view nor the button
    // may react.
    Do("press OnNotes\n move 600,400\n release\n wait 1");
    EXPECT_EQ(View(), Vec2(0));
    EXPECT_FALSE(Sees("Popup"));

    Do("press 800,600\n move 400,600\n release");
    const float atRelease = View().x;
    EXPECT_NEAR(atRelease, 30, 2);
    Do("wait 2");
    EXPECT_GT(View().x, atRelease + 5);
}

TEST_F(YardTest, ADragScrollsAListWithoutClickingAndATapFindsAHiddenRow) {
    // The release falls on a row too, but after a drag it must not count as a click.
    Do("tap OnNotes\n press Row3\n move Row1\n release\n wait 2");
    EXPECT_EQ(TheYard().rowsClicked, 0);
    EXPECT_EQ(Scene::Find<ScrollView>()->NormalizedPosition(), 0);

    Do("tap Row0\n tap \"The last row\"\n tap List/Button#2");
    EXPECT_EQ(TheYard().rowsClicked, 3);
}

TEST_F(YardTest, TypingWorksInWholeCharactersAndEndsByEnterOrAPressElsewhere) {
    // The \b must take away the whole ы, which is two bytes in UTF-8.
    Do("tap OnNotes\n tap InputField\n type Mèo 猫ы\\b!\\n");
    EXPECT_EQ(TheYard().name, "Mèo 猫!");
    // Six characters are there already, and of the ten typed only six get in, which makes 12
    // characters, not bytes.
    Do("tap InputField\n type ñañañañaña\n tap Row0");
    EXPECT_EQ(TheYard().name, "Mèo 猫!ñañaña");
}

// A press within the field while typing moves the caret, and keeps the text from before.
TEST_F(YardTest, EscapePutsBackTheTextFromBeforeTheEditing) {
    Do("tap OnNotes\n tap InputField\n type Rex\\n");
    Do("tap InputField\n type Fido\n tap InputField\n type !\n key Escape");
    EXPECT_EQ(TheYard().name, "Rex");
    EXPECT_FALSE(InputField::Focused());
    EXPECT_TRUE(Scene::Find<Popup>());
}

TEST_F(YardTest, APopupShieldsWhatIsBehindItAndTakesNoInputWhileItCloses) {
    // The popup has to open and close even while game time stands still.
    Time::SetScale(0);
    Do("tap OnNotes\n wait 1\n tap 110,46\n press 20,600\n move 200,600\n release");
    EXPECT_EQ(Scene::FindAll<Popup>().size(), 1);
    EXPECT_EQ(View(), Vec2(0));

    // The press comes before the closing and the release after it, and such a click must not count
    // either.
    Do("press Row1");
    TheYard().Close();
    Do("release\n tap 640,380");
    EXPECT_EQ(TheYard().rowsClicked, 0);
    EXPECT_TRUE(Scene::Find<Popup>());
    Do("wait 0.5");
    EXPECT_FALSE(Scene::Find<Popup>());
}

TEST_F(YardTest, TheDriverAnswersBadCommandsAndGoesOn) {
    for (const char* command :
         {"fly", "wait", "wait -1", "tap", "tap \"open", "tap Dog#x", "type a", "until Nobody 1",
          "shot /no/such/folder/a.png", "player none"}) {
        EXPECT_FALSE(Try(command)) << command;
    }
    // The failures are remembered, yet the commands after them still have to work.
    EXPECT_TRUE(driver->HasFailed());
    const Json tree = Do("monkey 20\n tree");
    EXPECT_GT(tree["objects"].Size(), 0);
    EXPECT_EQ(State()["exceptions"], Json(0));
}

}  // namespace
}  // namespace snug
