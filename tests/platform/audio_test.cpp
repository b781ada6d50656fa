#include <cstdlib>
#include <thread>

#include "platform/audio/audio_source.h"
#include "platform/core/resources.h"
#include "support/runtime_test.h"

namespace snug {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class AudioTest : public RuntimeTest {
protected:
    static Ref<AudioSource> MakeSource() {
        return Build(R"({"components": {"AudioSource": {"clip": "Sound/Win"}}})")
            ->Get<AudioSource>();
    }

    void UseDriver(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        options.headless = false;
        Restart();
    }

    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(AudioTest, MissingClipIsNoneAndDamagedOneIsNamed) {
    EXPECT_FALSE(AudioClip::Load("Sound/Nothing"));
    EXPECT_THAT([] { Build(R"({"components": {"AudioSource": {"clip": "Sound/Nothing"}}})"); },
                ThrowsMessage<ContentError>(HasSubstr("Sound/Nothing")));
    AddResource("Sound/Damaged.wav", "RIFF");
    EXPECT_THAT([] { AudioClip::Load("Sound/Damaged"); },
                ThrowsMessage<ContentError>(HasSubstr("Sound/Damaged")));
}

TEST_F(AudioTest, ClipIsMadeOnlyFromAWholeWav) {
    const AudioClip music = AudioClip::Load("Music/Minigame2");
    EXPECT_FLOAT_EQ(AudioClip::FromWav(music.Wav()).Length(), 32);

    const std::string wav = AudioClip::Load("Sound/Button").Wav();
    for (size_t size = 0; size < 60; ++size) {
        EXPECT_FALSE(AudioClip::FromWav(wav.substr(0, size))) << size;
    }
    constexpr size_t kSampleRateAt = 24;
    EXPECT_FALSE(AudioClip::FromWav(std::string(wav).replace(kSampleRateAt, 4, 4, '\0')));
}

// A clip loaded by path reads little more than the start of its file until it sounds.
TEST_F(AudioTest, LoadedClipIsMeasuredByItsFile) {
    const AudioClip button = AudioClip::Load("Sound/Button");
    const std::string wav = button.Wav();
    const std::string padding =
        std::string("junk") + std::string({'\x88', '\x13', 0, 0}) + std::string(5000, '\0');
    AddResource("Sound/Padded.wav", wav.substr(0, 12) + padding + wav.substr(12));
    EXPECT_FLOAT_EQ(AudioClip::Load("Sound/Padded").Length(), button.Length());
    EXPECT_TRUE(AudioClip::Load("Sound/Padded") == AudioClip::Load("Sound/Padded"));
    EXPECT_FALSE(AudioClip::Load("Sound/Padded") == button);

    AddResource("Sound/Short.wav", wav.substr(0, wav.size() - 1));
    EXPECT_THAT([] { AudioClip::Load("Sound/Short"); },
                ThrowsMessage<ContentError>(HasSubstr("Sound/Short")));
}

TEST_F(AudioTest, PlaysThroughDelayAndPauseInRealTime) {
    const Ref<AudioSource> source = MakeSource();
    Time::SetScale(0);
    source->Play(2);
    Play(2.5f);
    EXPECT_NEAR(source->Elapsed(), 0.5f, 0.05f);

    source->Pause();
    Play(10);
    EXPECT_FALSE(source->IsPlaying());
    source->Resume();
    Play(source->clip.Length() - 0.6f);
    EXPECT_TRUE(source->IsPlaying());
    Play(0.2f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, LoopLastsUntilDisabledAndStartsAgainWhenEnabled) {
    const Ref<AudioSource> source = Build(R"({"components": {"AudioSource":
        {"clip": "Sound/Win", "loop": true, "playOnStart": true}}})")
                                        ->Get<AudioSource>();
    Play(10);
    EXPECT_TRUE(source->IsPlaying());

    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Elapsed(), 0);
}

TEST_F(AudioTest, OneShotLeavesTheClipAlone) {
    const Ref<AudioSource> source = MakeSource();
    source->Play();
    Play(0.5f);
    source->PlayOneShot(AudioClip::Load("Sound/Item_Clock"));
    EXPECT_NEAR(source->Elapsed(), 0.5f, 0.05f);
    Play(source->clip.Length());
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ComingBackResumesOnlyWhatWasPlaying) {
    const Ref<AudioSource> playing = MakeSource();
    const Ref<AudioSource> paused = MakeSource();
    playing->Play();
    paused->Play();
    paused->Pause();
    runtime->SetPaused(true);
    EXPECT_FALSE(playing->IsPlaying());
    runtime->SetPaused(false);
    EXPECT_TRUE(playing->IsPlaying());
    EXPECT_FALSE(paused->IsPlaying());
}

TEST_F(AudioTest, PlaysOnSilentlyWithNoDevice) {
    UseDriver("no-such-driver");
    const Ref<AudioSource> source = MakeSource();
    source->SetVolume(7);
    EXPECT_EQ(source->volume, 1);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(PlayUntil([&] { return !source->IsPlaying(); }, 3));
}

// The "disk" driver is a device that writes what it is given to a file, at its own pace.
TEST_F(AudioTest, SamplesReachTheDeviceAfterChannelsWereReused) {
    const std::filesystem::path heard = folder.Path() / "heard.raw";
    setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
    UseDriver("disk");
    for (int i = 0; i < 100; ++i) {
        const Ref<AudioSource> muted = MakeSource();
        muted->loop = true;
        muted->SetVolume(0);
        muted->Play();
        muted->Owner().Remove();
        Frames();
    }

    const Ref<AudioSource> source = MakeSource();
    source->clip = AudioClip::Load("Sound/Button");
    const std::string samples = source->clip.Wav().substr(100, 4000);
    source->Play();
    for (int i = 0; i < 3000 && source->IsPlaying(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(source->IsPlaying());
    runtime.reset();
    EXPECT_TRUE(ReadFile(heard).value().find(samples) != std::string::npos);
}

}  // namespace
}  // namespace snug
