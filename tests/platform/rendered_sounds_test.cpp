/*
 * Reads the rendered WAV files listed under Sound and Music, turns each into a row of mono samples
 * and measures them. Loudness comes from a sliding mean of squares, and clicks from comparing the
 * bend of the wave at the seam with the bends close by. Effects and music share these helpers but
 * differ in the length and loudness they must keep to. The last test runs the synthesizer program
 * on faulty recipes and looks at what it reports.
 */
#include <cstdlib>
#include <cstring>

#include "platform/audio/audio_clip.h"
#include "platform/core/resources.h"
#include "support/child_process.h"
#include "support/runtime_test.h"

namespace snug {
namespace {

// The size of a plain WAV header. Decoding starts at this offset without looking at the header.
constexpr size_t kHeaderBytes = 44;
// In frames at 44,100 a second, not in bytes.
constexpr size_t kTenthOfASecond = 4410;
constexpr size_t kNearSeam = 200;

using Samples = std::vector<double>;

// The middle of both sides, from -1 to 1.
Samples SamplesOf(const std::string& path) {
    const std::string wav = ReadFile(Resources::Find(path, ".wav").value()).value();
    Samples samples;
    // A frame is one 16-bit sample for each of two sides, so four bytes.
    for (size_t at = kHeaderBytes; at < wav.size(); at += 4) {
        int16_t frame[2];
        std::memcpy(frame, wav.data() + at, sizeof frame);
        // Dividing by twice 32768 averages and scales in one go: 16384 on both sides gives 0.5.
        samples.push_back((frame[0] + frame[1]) / 65536.0);
    }
    return samples;
}

// In decibels, of the loudest stretch of that many samples.
double Loudness(const Samples& samples, size_t window) {
    double sum = 0;
    double highest = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        // The sample that drops out of the window: with a window of 3, sample 0 leaves when sample
        // 3 enters. Until the window is full nothing leaves.
        const double leaving = i >= window ? samples[i - window] : 0;
        sum += samples[i] * samples[i] - leaving * leaving;
        highest = std::max(highest, sum);
    }
    // The mean square as a power ratio: a steady 0.1 gives 0.01, which is -20. Pure silence gives
    // minus infinity and so fails the range checks.
    return 10 * std::log10(highest / window);
}

// The sharpest corner of the wave at these places, as it is when played round and round.
double SharpestCorner(const Samples& samples, size_t from, size_t count) {
    const auto at = [&](size_t i) { return samples[i % samples.size()]; };
    double sharpest = 0;
    for (size_t i = from; i < from + count; ++i) {
        // The second difference, which is 0 on a straight line: 0, 0.5, 0 gives 1. The place
        // before is read too, so from must be at least 1.
        sharpest = std::max(sharpest, std::abs(at(i - 1) - 2 * at(i) + at(i + 1)));
    }
    return sharpest;
}

// Where the end meets the beginning there is no sharper corner than in the wave beside it. For a
// sound that plays once, this shows that it begins and ends in silence.
void ExpectNoClickOrClipping(const Samples& samples) {
    const size_t end = samples.size();
    // The 200 places before the last sample and the 200 after the first, leaving out those two
    // themselves. The clip needs at least 202 samples, or the first start would fall below 1.
    const double beside = std::max(SharpestCorner(samples, end - 1 - kNearSeam, kNearSeam),
                                   SharpestCorner(samples, end + 1, kNearSeam));
    // Two corners touch the seam: the one centred on the last sample and the one centred on the
    // first.
    EXPECT_LE(SharpestCorner(samples, end - 1, 2), beside);
    EXPECT_LT(std::max(std::ranges::max(samples), -std::ranges::min(samples)), 0.9);
}

using RenderedSoundsTest = RuntimeTest;

TEST_F(RenderedSoundsTest, EffectsAreShortEvenAndFreeOfClicks) {
    const std::vector<std::string> paths = Resources::List("Sound", ".wav");
    // Without this an empty list would pass, as the loop would check nothing.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Samples samples = SamplesOf(path);
        EXPECT_LT(AudioClip::Load(path).Length(), 5);
        EXPECT_NEAR(Loudness(samples, kTenthOfASecond), -22, 6);
        ExpectNoClickOrClipping(samples);
        // This clip may begin or end away from silence, but its seam has still been checked above.
        if (path != "Sound/Item_Robot_Clean") {
            EXPECT_LT(std::abs(samples.front()) + std::abs(samples.back()), 0.001);
        }
    }
}

TEST_F(RenderedSoundsTest, MusicIsEvenAndLoopsWithoutASeam) {
    const std::vector<std::string> paths = Resources::List("Music", ".wav");
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Samples samples = SamplesOf(path);
        EXPECT_NEAR(AudioClip::Load(path).Length(), 30, 10);
        // The window is the whole track, so this is its average loudness and not that of its
        // loudest stretch.
        EXPECT_NEAR(Loudness(samples, samples.size()), -18, 2);
        ExpectNoClickOrClipping(samples);
    }
}

TEST(SynthTest, FaultInARecipeIsReportedWithItsLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"play harp : C4", "'harp'"},    {"play tone : C4 H4", "'H4'"},
        {"play tone : C4@xyz", "'xyz'"}, {"play tone loud=2 : C4", "'loud'"},
        {"play tone : 1 3 5", "chords"}, {"play tone : C4 - - | C4", "bar line"},
        {"repeat tone : C4", "loop"},    {"step 0", "'step'"},
    };
    const TempFolder folder;
    for (const auto& [line, complaint] : cases) {
        // Four sound lines come first, so the faulty one is the fifth, as the expected
        // "bad.synth:5: " says.
        const auto recipe = folder.Write(
            "bad.synth", "instrument tone\n  partials 1\nsound Bad\n  tempo 120\n  " + line);
        const auto [status, told] =
            RunToEnd({(Resources::ProgramFolder() / "snuggery-synth").string(),
                      folder.Path().string(), recipe.string()},
                     {.output = "/dev/null"});
        EXPECT_TRUE(status && !HasExited(status)) << line;
        EXPECT_THAT(told, testing::AllOf(testing::HasSubstr("bad.synth:5: "),
                                         testing::HasSubstr(complaint)));
    }
}

}  // namespace
}  // namespace snug
