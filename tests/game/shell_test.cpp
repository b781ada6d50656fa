/*
 * Runs the shell in a live scene and checks what a player would hear, read and see: sounds and
 * music, language, loading and fading between scenes, popups and icons. The tests mostly act
 * through Shell(), let time pass with Frames, Play or PlayUntil, then look at the objects in the
 * scene. Relaunch stands between writing a setting and reading it back, so that what is read has
 * survived a restart. Steps inside a test build on earlier ones and cannot be reordered freely.
 */
#include "game/localisation/localized_text.h"
#include "game/shell/asset_manager.h"
#include "game/shell/sounds.h"
#include "game/shell/tprogress.h"
#include "game_state_test.h"
#include "platform/core/scene.h"

namespace snug {
namespace {

using ShellTest = GameStateTest;

// Counts Sound components in the scene. Music is not among them: the count below reaches 0 while
// the music still plays.
size_t SoundsPlaying() {
    return Scene::FindAll<Sound>().size();
}

TEST_F(ShellTest, SoundsEndByThemselvesAndAnUnknownIdStopsThemAll) {
    ExpectError("Sound/No such sound");
    EXPECT_EQ(Shell().PlaySound("No such sound"), -1);
    EXPECT_EQ(Shell().PlaySound3D("Win", false, {1000, 0}), -1);
    const int once = Shell().PlaySound3D("BubbleButton", false, {0, 0});
    const int looped = Shell().PlaySound("BubbleButton", true);
    Shell().PlaySound("Win", true);
    Shell().PlayMusicName("Minigame1", true);
    EXPECT_EQ(once, 2);

    // Three seconds outlast the unlooped BubbleButton, which leaves the looped one and the looped
    // "Win".
    Play(3);
    EXPECT_EQ(SoundsPlaying(), 2u);
    Shell().StopSound(looped);
    EXPECT_EQ(SoundsPlaying(), 1u);
    // This sound has already ended, so its id is no longer known, and stopping it silences the
    // remaining loop as well.
    Shell().StopSound(once);
    EXPECT_EQ(SoundsPlaying(), 0u);
    EXPECT_TRUE(Shell().music->IsPlaying());
}

TEST_F(ShellTest, SettingsAreKeptAndAnUnofferedLanguageIsEnglish) {
    Shell().SetSoundVolume(0);
    Shell().SetMusicVolume(0.5f);
    Shell().SetLanguage(2);
    Relaunch();
    EXPECT_EQ(Shell().GetSoundVolume(), 0);
    // The setting of 0.5 reaches the source as 0.2, so the source's volume is not the setting
    // itself.
    EXPECT_FLOAT_EQ(Shell().music->volume, 0.2f);
    EXPECT_EQ(GameManager::GetRareTypeText(RareType::Rare), "Hiếm");

    // The sound volume is still 0 here, whatever the music's volume.
    const Ref<Object> timeline =
        Build(R"({"components": {"AudioSource": {}, "TimelineAudio": {}}})");
    Frames();
    EXPECT_FALSE(timeline->Get<AudioSource>()->IsEnabled());

    // The shipped languages have ids 0 to 10, so 11 is the first id past the end.
    Shell().SetLanguage(11);
    Relaunch();
    EXPECT_EQ(Shell().currentLanguage, 0);
}

TEST_F(ShellTest, TheSystemLanguageChoosesUntilThePlayerHas) {
    // Copies the value, because the pointer from getenv may not outlive a later setenv. An unset
    // variable stays distinct from an empty one.
    const auto keep = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> locale = keep("LC_ALL");
    const std::optional<std::string> list = keep("LANGUAGE");
    // Both variables are set before the relaunch, since the language is chosen at the start.
    const auto startIn = [this](const char* languages, const char* locale) {
        setenv("LANGUAGE", languages, 1);
        setenv("LC_ALL", locale, 1);
        Relaunch();
        return Shell().currentLanguage;
    };
    // Chinese's name in the list of languages starts with a space.
    EXPECT_EQ(startIn("", "zh_CN.UTF-8"), 4);
    EXPECT_EQ(startIn("", "ar_EG.UTF-8"), 3);
    EXPECT_EQ(startIn("", "pt_BR"), 9);
    // The region counts for Chinese: zh_CN is offered and zh_TW is not, while ar_EG is content
    // with plain Arabic.
    EXPECT_EQ(startIn("", "zh_TW.UTF-8"), 0);
    EXPECT_EQ(startIn("", "fy_NL"), 0);
    // The list comes before the locale, and its first language that the game offers counts.
    EXPECT_EQ(startIn("fr", "en_US.UTF-8"), 5);
    EXPECT_EQ(startIn("fy:it_IT:de_DE.UTF-8:fr", "en_US.UTF-8"), 6);
    // Neither fy nor it is offered and the empty entry is passed over, so the locale decides.
    EXPECT_EQ(startIn("fy::it", "ja_JP.UTF-8"), 7);
    Shell().SetLanguage(6);
    EXPECT_EQ(startIn("ko", "ru_RU.UTF-8"), 6);
    // The environment belongs to the whole process, so later tests would inherit these values. A
    // variable that was unset is removed again, not left empty.
    for (const auto& [name, value] : {std::pair{"LC_ALL", locale}, {"LANGUAGE", list}}) {
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
}

TEST_F(ShellTest, LabelsFollowTheLanguageEvenIfHiddenWhenItChanged) {
    const Ref<Object> label =
        Build(R"({"components": {"Text": {}, "LanguageUI": {"dialogId": 37}}})");
    const auto choose = [](int language) {
        Shell().SetLanguage(language);
        Scene::Broadcast("ChangeLanguage");
    };
    choose(1);
    EXPECT_EQ(label->Get<Text>()->text, "Gratis");

    // The label is inactive during the broadcast, so it has to find the new text when it is
    // switched on.
    label->SetActive(false);
    choose(2);
    label->SetActive(true);
    EXPECT_EQ(label->Get<Text>()->text, "Miễn phí");

    // With the Vietnamese text emptied, Dialog falls back to English, but GetRareTypeText gives
    // the empty text as it is.
    DataHolder::Dialog(239)->SetName(2, "");
    EXPECT_EQ(GameManager::Dialog(239), "Rare");
    EXPECT_EQ(GameManager::GetRareTypeText(RareType::Rare), "");
    EXPECT_EQ(GameManager::Dialog(-1) + GameManager::GetItemTypeText(ItemType{23}), "");
}

TEST_F(ShellTest, TheLoadingBarStaysUntilTheHouseIsRestored) {
    FakeHouse& house = AddHouse();
    house.isLoad = false;
    // The house must survive the change of scene to go on holding the loading bar back.
    house.Owner().KeepAcrossScenes();
    Shell().LoadSceneWithLoading("Bare");
    Play(3);
    EXPECT_TRUE(Shell().loadingBar->Owner().IsActive());
    EXPECT_GT(Shell().loadingBar->fill->fillAmount, 0.5f);
    EXPECT_THAT(Shell().loadingBar->version->text, testing::StartsWith("Version "));

    house.isLoad = true;
    Frames(2);
    EXPECT_FALSE(Shell().IsLoadingScene());
}

TEST_F(ShellTest, AFadeCoversTheChangeOfScene) {
    const Ref<Object> old = &Object::Create("Old");
    Shell().LoadScene("Bare", 0.5f);
    // The reference turns null once the old scene's object is destroyed, which marks the moment of
    // the change. The screen must be almost opaque right then.
    ASSERT_TRUE(PlayUntil([&] { return !old; }));
    EXPECT_GT(Shell().fadeScreen->color.a, 0.9f);
    Play(0.6f);
    EXPECT_FALSE(Shell().fadeScreen->Owner().IsActive());
}

TEST_F(ShellTest, SceneMusicWaitsWholeSecondsAndAnimationSoundsStaySilent) {
    Build(R"({"components": {"MusicPlayer": {"clip": "Music/Minigame1", "delay": 2.7}}})");
    Frames();
    EXPECT_TRUE(Shell().music->loop);
    // A delay of 2.7 counts as 2 seconds, so the music is already running at 2.3.
    Play(2.3f);
    EXPECT_GT(Shell().music->Elapsed(), 0);

    const Ref<Object> animated = Build(R"({"components": {"AnimationSound": {}}})");
    AnimationSound& sounds = *animated->Get<AnimationSound>();
    for (int event = 0; event < 3; ++event) {
        sounds.PlaySound("Win");
    }
    // Each event adds an entry keyed by its running number, with -1 in place of a sound id.
    EXPECT_THAT(sounds.soundList,
                testing::ElementsAre(testing::Pair("0", -1), testing::Pair("1", -1),
                                     testing::Pair("2", -1)));
    EXPECT_EQ(SoundsPlaying(), 0u);
}

TEST_F(ShellTest, AnOpenPopupKeepsItsTextButAClosingOneIsReplaced) {
    const Ref<NotificationPopup> first = Shell().OnNotificationPopup("First");
    EXPECT_EQ(Shell().OnNotificationPopup("Second")->description->text, "First");
    first->Close();
    EXPECT_EQ(Shell().OnNotificationPopup("Third")->description->text, "Third");
}

TEST_F(ShellTest, HeapsGrowWithTheAmountAndUnknownIdsHaveNoIcon) {
    const AssetManager& assets = *AssetManager::instance;
    // Amounts on both sides of a threshold: 998 is still heap 1 and 999 is heap 2. A negative
    // amount takes the smallest heap.
    for (const auto& [amount, heap] :
         {std::pair(-5, 0), {1, 0}, {998, 1}, {999, 2}, {INT32_MAX, 4}}) {
        EXPECT_EQ(assets.GetCardIcon(0, CardFrameType::Coin, amount), assets.coinIcons[heap]);
    }
    EXPECT_EQ(assets.GetCardIcon(0, CardFrameType::Diamond, 499), assets.diamondIcons[6]);
    EXPECT_FALSE(assets.GetCardIcon(9999, CardFrameType::Pet, 1));
    for (const int pet : DataHolder::Pets()->AvailableIds()) {
        for (int worn = 1; worn < DataHolder::Pet(pet)->accessoryNumber; ++worn) {
            EXPECT_TRUE(assets.GetAccessoryIcon(worn, pet)) << pet << " " << worn;
        }
    }
}

}  // namespace
}  // namespace snug
