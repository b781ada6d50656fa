/*
 * Drives a menu scene built from the hopper's reusable components: character choice, record texts,
 * music switch and buttons. Tests change the saved preferences or the device, reload the scene
 * with its own restart button, and look at what is shown or saved afterwards. Reloading is what
 * proves that a choice was remembered and that the music survives.
 */
#include "minigames/hopper/scene/controls.h"
#include "minigames/hopper/scene/sound.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/gfx/sprite.h"
#include "platform/io/device.h"
#include "platform/io/preferences.h"
#include "platform/widgets/image.h"
#include "support/game_test.h"

namespace snug::Skyleap {
namespace {

// A menu made of the components that the hopper's own scene does without.
class HopperMenuTest : public GameTest {
protected:
    HopperMenuTest() {
        // Launch starts the scene named in the options, so the name must be set before it.
        options.scene = "HopperMenu";
        Launch();
    }

    void Restart() { Do("tap RestartLevel\n wait 0.1"); }
    static float Opacity(std::string_view name) {
        return Scene::Find(name)->Get<Graphic>()->color.a;
    }
};

TEST_F(HopperMenuTest, OnlyAnUnlockedCharacterIsRemembered) {
    Preferences::Get().SetFloat("Tokens", 3);
    // There is no character 40. The menu must cope with it, and the saved number is expected to be
    // 0 afterwards.
    Preferences::Get().SetInt("CurrentPlayer", 40);
    Restart();
    Do("tap Previous\n until \"2\" 0");
    // Going back from the first character leads round to the third, which is locked and therefore
    // faint. Looking at it must not save it.
    EXPECT_FLOAT_EQ(Opacity("Third"), 0.3f);
    EXPECT_EQ(Preferences::Get().GetInt("CurrentPlayer"), 0);

    // From the third, two steps lead over the first to the second, which is unlocked and so is the
    // one shown after the restart.
    Do("tap Next\n tap Next");
    Restart();
    EXPECT_EQ(Opacity("Second"), 1);
    EXPECT_FALSE(Scene::Find("First"));
    EXPECT_FALSE(Sees("Tokens"));
}

TEST_F(HopperMenuTest, TextsFollowTheRecordsAndTheDevice) {
    Do("until \"CLICK TO START\" 1");
    Preferences::Get().SetInt("LongestDistance", 12);
    Preferences::Get().SetFloat("Tokens", 3);
    // The platform decides between the words CLICK and TAP, and the restart makes the texts read
    // it anew.
    Device::Get().platform = "Android";
    Restart();
    Do("until \"LONGEST DISTANCE: 12\" 0\n until \"TOTAL TOKENS: 3\" 0\n until \"TAP TO START\" 0");
}

TEST_F(HopperMenuTest, TheFirstMusicOutlivesTheSceneAndKeepsItsSwitch) {
    Do("tap StartSound\n tap ToggleSound");
    // This reference is to the music from before the restart. It must still be playing afterwards,
    // with no second one beside it, and still be muted.
    const Ref<AudioSource> music = Scene::FindWithTag("Music")->Get<AudioSource>();
    Restart();
    EXPECT_EQ(Scene::FindAll<SKLGlobalMusic>().size(), 1);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->volume, 0);
    EXPECT_EQ(Opacity("ToggleSound"), 0.5f);

    Do("tap ToggleSound");
    EXPECT_EQ(music->volume, 1);
    EXPECT_EQ(Opacity("ToggleSound"), 1);
    EXPECT_EQ(Preferences::Get().GetFloat("SoundVolume"), 1);
}

TEST_F(HopperMenuTest, ButtonsOpenAnAddressAndAnotherScene) {
    std::string opened;
    // The opener is replaced so that the address is caught here and no browser starts.
    Device::Get().urlOpener = [&](const std::string& url) { opened = url; };
    Do("tap LoadURL\n tap LoadLevel\n wait 0.1");
    EXPECT_EQ(opened, "https://example.com/");
    EXPECT_EQ(Scene::Name(), "Bare");
}

}  // namespace
}  // namespace snug::Skyleap
