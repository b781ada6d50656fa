/*
 * Tests the general helpers: picture scaling and cropping, cached picture loading, countdown and
 * calendar checks, shuffling, server time parsing and list editing. Pictures are made with pixels
 * that name their own position, so a result shows where it was taken from. Time checks replace the
 * server's clock with a fixed moment, and picture loading runs against a scripted server whose
 * requests can be counted.
 */
#include "model/util/utils.h"

#include "model/base/engine_link.h"
#include "model/util/array_helper.h"
#include "model/util/time_text.h"
#include "platform/io/save_store.h"
#include "platform/widgets/image.h"
#include "support/runtime_test.h"
#include "support/scripted_peer.h"

namespace snug {
namespace {

using testing::ElementsAre;
using UtilsTest = RuntimeTest;

// Each pixel tells where it came from.
Picture Grid(int width, int height) {
    Picture picture(width, height);
    for (int i = 0; i < width * height; ++i) {
        // Red holds the column and green the row. Both are single bytes, so positions are unique
        // up to 256 pixels a side.
        picture.Pixels()[i] = {uint8_t(i % width), uint8_t(i / width), 0, 255};
    }
    return picture;
}

void SetServerTime(std::string text) {
    // The text is captured by value because the function is kept and called after this one has
    // returned.
    EngineLink::Get().serverTime = [text] { return ParseServerTime(text); };
}

TEST_F(UtilsTest, ScalesAndCrops) {
    // The number asked for is the height, and the width follows in proportion. At half size, pixel
    // (99, 3) comes from (198, 6).
    const Picture wide = Utils::Resize(50, Grid(200, 100));
    EXPECT_EQ(std::pair(wide.Width(), wide.Height()), std::pair(100, 50));
    EXPECT_EQ(wide.At(99, 3), (Pixel{198, 6, 0, 255}));
    // Scaling by a rounded factor could end up one pixel off for some sizes, so each side from 1
    // to 199 must give exactly 16.
    for (int side = 1; side < 200; ++side) {
        EXPECT_EQ(Utils::Resize(16, Picture(side, side)).Height(), 16);
    }
    // The square is cut from the middle: of 30 rows 20 remain, starting at (30 - 20) / 2 = 5.
    EXPECT_EQ(Utils::CropSquare(Grid(20, 30)).At(0, 0), (Pixel{0, 5, 0, 255}));
    // The centre is cut to (100, 80), so a side of 5 starts at (98, 78) and its last pixel is
    // (102, 82).
    EXPECT_EQ(Utils::CropSquare(Grid(200, 100), {100.7f, 80.2f}, 5).At(4, 4),
              (Pixel{102, 82, 0, 255}));

    const Picture circle = Utils::CropCircle(Grid(100, 100));
    // The circle touches the middle of the sides, while the corner is fully transparent.
    EXPECT_TRUE(circle.At(50, 0).a && circle.At(0, 50).a && circle.At(99, 50).a);
    EXPECT_EQ(circle.At(99, 99), Pixel{});
    const Picture offCentre = Utils::CropCircle(Grid(100, 100), {20.9f, 30}, 10);
    EXPECT_TRUE(!offCentre.At(0, 5).a && offCentre.At(9, 5).a);
}

TEST_F(UtilsTest, CachesAndShowsOnlyAPictureThatDecoded) {
    ScriptedPeer peer;
    const Ref<Object> object =
        Build(R"({"components": {"Utils": {}}, "children": {"Photo": {"active": false,
                  "components": {"Image": {}}}}})");
    const Ref<Object> photo = object->Find("Photo");
    const auto load = [&] {
        Utils::instance->LoadImage(4, peer.Url("/files/me.png"), photo->Get<Image>());
        // The request and its answer need a few frames to pass through.
        Frames(3);
    };

    peer.On("/me.png", {"not a picture"});
    load();
    EXPECT_FALSE(photo->IsActive());
    // Had the bad answer been stored, the good picture below would not be fetched.
    EXPECT_FALSE(SaveStore::Get().LoadPicture("me.png"));

    peer.On("/me.png", {Grid(16, 8).ToPng()});
    load();
    load();
    EXPECT_TRUE(photo->IsActive());
    EXPECT_EQ(photo->Get<Image>()->drawing.Size(), Vec2(8, 4));
    // Three loads make two requests, the failed one and the first good one; the third is served
    // from the store.
    EXPECT_EQ(peer.Requests().size(), 2u);
}

TEST_F(UtilsTest, CountsDownToTheServersMidnight) {
    // Leading parts that are 0 are dropped, so 70 seconds give 01:10 and 7 seconds give 07. Less
    // than one second gives 00:00.
    for (const auto& [time, left] : {std::pair{"21:30:15.000", "02:29:45"},
                                     {"23:58:50.000", "01:10"},
                                     {"23:59:53.000", "07"},
                                     {"23:59:59.500", "00:00"}}) {
        SetServerTime(std::string("2024-03-05T") + time + "Z");
        EXPECT_EQ(Utils::GetTimeRemain(), left);
    }
}

TEST_F(UtilsTest, ComparesCalendarDays) {
    SetServerTime("2024-01-01T00:00:01.000Z");
    // Days are compared by the calendar in UTC, not by 24 hours: about one second earlier is
    // already yesterday, even across the new year.
    EXPECT_TRUE(Utils::IsYesterDay("2023-12-31T23:59:59.999Z"));
    EXPECT_FALSE(Utils::IsYesterDay("2024-01-01T00:00:00.000Z"));
    EXPECT_FALSE(Utils::IsYesterDay("2024-01-02T00:00:00.000Z"));
    EXPECT_TRUE(Utils::IsToday("2024-01-01T23:00:00.000Z"));
    EXPECT_FALSE(Utils::IsToday("2023-01-01T00:00:00.000Z"));
    // An empty time passes as yesterday and an unreadable one as today, so callers can't rely on
    // these checks to find bad input.
    EXPECT_TRUE(Utils::IsYesterDay("") && Utils::IsToday("soon"));
}

TEST_F(UtilsTest, AShuffleLeavesNothingInPlace) {
    for (int i = 0; i < 20; ++i) {
        std::vector list{1, 2, 3};
        Utils::Shuffle(list);
        // Of the six orders of three items, only these two move each one. The shuffle is random,
        // hence the 20 rounds.
        EXPECT_THAT(list, testing::AnyOf(ElementsAre(2, 3, 1), ElementsAre(3, 1, 2)));
    }
}

TEST(TimeText, ReadsEveryFormThatAServerSends) {
    // A time without a zone is taken as seven hours ahead of UTC, so 10:20:30 becomes 03:20:30,
    // and a bare date becomes 17:00 of the day before. A stated offset is used instead: 10:20 at
    // -02:00 is 12:20.
    const std::pair<const char*, const char*> cases[] = {
        {"2024-01-31T10.20.30.456Z", "2024-01-31T10:20:30.456Z"},
        {"2024-01-31T10:20:30Z", "2024-01-31T10:20:30.000Z"},
        {"2024-01-31 10:20:30", "2024-01-31T03:20:30.000Z"},
        {"2024-01-31T10:20:30.5-02:00", "2024-01-31T12:20:30.500Z"},
        {"1/31/2024 10:20:30 PM", "2024-01-31T15:20:30.000Z"},
        {"2024-01-31", "2024-01-30T17:00:00.000Z"}};
    for (const auto& [text, instant] : cases) {
        EXPECT_EQ(UtcTimeText(ParseServerTime(text)), instant) << text;
    }
    // An impossible date such as 30 February or words after the time make the whole text
    // unreadable, which gives the default date and no exception.
    for (const char* text : {"", "soon", "2024-02-30 10:00:00", "2024-01-31 10:20 tomorrow"}) {
        EXPECT_EQ(ParseServerTime(text), DateTime()) << text;
    }
}

TEST(ArrayHelper, EditsCopies) {
    const std::vector<std::string> list{"a", "b", "a"};
    EXPECT_THAT(ArrayHelper::Add("n", list, 1), ElementsAre("a", "n", "b", "a"));
    // Index 3 is just past the last item, and adding there returns the list unchanged, whereas
    // removing at that index throws.
    EXPECT_EQ(ArrayHelper::Add("n", list, 3), list);
    // Removal by value takes out the first equal item, even though the value passed here comes
    // from the last.
    EXPECT_THAT(ArrayHelper::Remove(list[2], list), ElementsAre("b", "a"));
    // Two fives followed by a 7 lose the item at index 1, as a whole number is taken as an index
    // here.
    EXPECT_THAT(ArrayHelper::Remove(1, ArrayHelper::Add(7, ArrayHelper::Create(2, 5))),
                ElementsAre(5, 7));
    EXPECT_THROW(std::ignore = ArrayHelper::Remove(3, list), std::out_of_range);
}

}  // namespace
}  // namespace snug
