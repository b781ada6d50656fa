#include <dlfcn.h>
#include <fmt/format.h>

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

    // Plays through the "disk" driver, a device that writes what it is given to a file at its own
    // pace, and says whether that came to hold `samples`.
    bool Hears(const AudioClip& clip, std::string_view samples) {
        const std::filesystem::path heard = folder.Path() / "heard.raw";
        setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
        UseDriver("disk");
        const Ref<AudioSource> source = MakeSource();
        source->clip = clip;
        source->Play();
        const auto isHeard = [&] {
            return ReadFile(heard).value_or("").find(samples) != std::string::npos;
        };
        if (PlaysOut(source, isHeard)) {
            return true;
        }
        // What the device mixed last may not be written yet: its end writes it.
        runtime.reset();
        return isHeard();
    }

    // Waits, by the real clock that the device keeps, until the source has played or `isDone`
    // holds; false when it was the playing that ended. The bound only ends a hang.
    static bool PlaysOut(const Ref<AudioSource>& source, const std::function<bool()>& isDone) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (source->IsPlaying() && std::chrono::steady_clock::now() < end) {
            if (isDone()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return isDone();
    }

    static std::string FileOf(std::string_view clip) {
        return ReadFile(Resources::Find(clip, ".wav").value()).value();
    }

    // Asks the loader itself, which any link or load of the library answers to.
    static bool IsMixerLoaded() {
        return dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD) != nullptr;
    }

    // Bytes that the process has read so far, from files and anything else.
    static long BytesRead() {
        const std::string io = ReadFile("/proc/self/io").value();
        return std::stol(io.substr(io.find("rchar:") + 6));
    }

    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
};

// First of the file's tests, as a device opened by one before it in the same process stays loaded.
TEST_F(AudioTest, OnlyARunThatOpensADeviceLoadsTheMixer) {
    const Ref<AudioSource> source = MakeSource();
    source->Play();
    EXPECT_TRUE(PlayUntil([&] { return !source->IsPlaying(); }, 3));
    EXPECT_FALSE(IsMixerLoaded());

    const AudioClip button = AudioClip::Load("Sound/Button");
    EXPECT_TRUE(Hears(button, FileOf("Sound/Button").substr(100, 4000)));
    EXPECT_TRUE(IsMixerLoaded());
}

TEST_F(AudioTest, MissingClipIsNoneAndDamagedOneIsNamed) {
    EXPECT_FALSE(AudioClip::Load("Sound/Nothing"));
    EXPECT_THAT([] { Build(R"({"components": {"AudioSource": {"clip": "Sound/Nothing"}}})"); },
                ThrowsMessage<ContentError>(HasSubstr("Sound/Nothing")));
    AddResource("Sound/Damaged.wav", "RIFF");
    EXPECT_THAT([] { AudioClip::Load("Sound/Damaged"); },
                ThrowsMessage<ContentError>(HasSubstr("Sound/Damaged")));
}

TEST_F(AudioTest, ClipIsMadeOnlyFromAWholeWav) {
    EXPECT_FLOAT_EQ(AudioClip::FromWav(FileOf("Music/Minigame2")).Length(), 32);

    const std::string wav = FileOf("Sound/Button");
    EXPECT_TRUE(AudioClip::FromWav(wav) == AudioClip::Load("Sound/Button"));
    for (size_t size = 0; size < 60; ++size) {
        EXPECT_FALSE(AudioClip::FromWav(wav.substr(0, size))) << size;
    }
    constexpr size_t kSampleRateAt = 24;
    EXPECT_FALSE(AudioClip::FromWav(std::string(wav).replace(kSampleRateAt, 4, 4, '\0')));
}

// A sound is decoded whole once, and a piece of music is measured by the start of its file, which
// is all of it that loading reads. Either is measured by its samples, wherever they are in the
// file.
TEST_F(AudioTest, LoadedClipIsMeasuredByItsFile) {
    const long before = BytesRead();
    const AudioClip music = AudioClip::Load("Music/Minigame2");
    EXPECT_LT(BytesRead() - before, 64 * 1024);
    EXPECT_TRUE(music.IsStreamed());
    EXPECT_FLOAT_EQ(music.Length(), 32);
    EXPECT_TRUE(music.Samples().empty());
    EXPECT_TRUE(AudioClip::Load("Music/Minigame2") == music);
    EXPECT_FALSE(AudioClip::FromWav(FileOf("Music/Minigame2")) == music);

    const std::string wav = FileOf("Sound/Button");
    const AudioClip button = AudioClip::Load("Sound/Button");
    const long beforeAgain = BytesRead();
    EXPECT_TRUE(AudioClip::Load("Sound/Button") == button);
    EXPECT_LT(BytesRead() - beforeAgain, 1024);
    EXPECT_FALSE(button.IsStreamed());
    EXPECT_EQ(button.Samples().size(), wav.size() - 44);
    const std::string padding =
        std::string("junk") + std::string({'\x88', '\x13', 0, 0}) + std::string(5000, '\0');
    AddResource("Sound/Padded.wav", wav.substr(0, 12) + padding + wav.substr(12));
    EXPECT_FLOAT_EQ(AudioClip::Load("Sound/Padded").Length(), button.Length());
    EXPECT_TRUE(AudioClip::Load("Sound/Padded") == button);
    AddResource("Music/Padded.wav",
                wav.substr(0, 12) + padding + FileOf("Music/Minigame2").substr(12));
    EXPECT_FLOAT_EQ(AudioClip::Load("Music/Padded").Length(), 32);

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
    const std::string samples = FileOf("Sound/Button").substr(100, 4000);
    source->Play();
    PlaysOut(source, [] { return false; });
    EXPECT_FALSE(source->IsPlaying());
    runtime.reset();
    EXPECT_TRUE(ReadFile(heard).value().find(samples) != std::string::npos);
}

// What was loaded is what sounds, whatever becomes of the files after that.
TEST_F(AudioTest, AClipSoundsAsItWasLoadedThoughItsFileIsGone) {
    for (const char* clip : {"Sound/Button", "Music/Minigame2"}) {
        SCOPED_TRACE(clip);
        const std::string wav = FileOf(clip);
        const std::string copy = fmt::format("{}Gone.wav", clip);
        AddResource(copy, wav);
        const AudioClip loaded = AudioClip::Load(copy.substr(0, copy.size() - 4));
        std::filesystem::remove(Resources::Find(loaded.Path(), ".wav").value());
        EXPECT_TRUE(Hears(loaded, std::string_view(wav).substr(100, 4000)));
    }
}

TEST_F(AudioTest, MusicWhoseFileChangedIsNotPlayedAndIsTold) {
    ExpectError("Music/Changed");
    AddResource("Music/Changed.wav", FileOf("Music/Minigame2"));
    const AudioClip music = AudioClip::Load("Music/Changed");
    AddResource("Music/Changed.wav", FileOf("Music/Minigame1"));
    setenv("SDL_DISKAUDIOFILE", (folder.Path() / "heard.raw").c_str(), 1);
    UseDriver("disk");
    const Ref<AudioSource> source = MakeSource();
    source->clip = music;
    source->Play();
}

}  // namespace
}  // namespace snug
