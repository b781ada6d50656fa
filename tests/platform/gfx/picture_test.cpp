/*
 * Checks that a Picture survives PNG, that broken bytes give none, and how cropping and shrinking
 * treat edges and clear pixels.
 */
#include "platform/gfx/picture.h"

#include <gtest/gtest.h>

namespace snug {
namespace {

constexpr Pixel kRed{255, 0, 0, 255};

TEST(Picture, SurvivesPngWithItsAlphaAndItsWayUp) {
    Picture picture(5, 3, {10, 200, 30, 128});
    picture.Set(4, 0, kRed);
    EXPECT_EQ(Picture::FromPng(picture.ToPng()), picture);
}

TEST(Picture, RefusesBytesThatAreNotAWholePng) {
    const std::string png = Picture(40, 40, kRed).ToPng();
    std::string corrupt = png;
    corrupt[png.size() / 2] ^= 0x55;
    for (const std::string& bytes : {std::string(), std::string("<html>"), png.substr(0, 20),
                                     png.substr(0, png.size() / 2), corrupt}) {
        EXPECT_FALSE(Picture::FromPng(bytes)) << bytes.size();
    }
}

TEST(Picture, CropsPastItsEdgeByRepeatingIt) {
    Picture picture(2, 2);
    picture.Set(1, 1, kRed);
    const Picture part = picture.Cropped(1, 0, 3, 3);
    // This is column 3, row 2 of the source, which is held to its last pixel, (1, 1).
    EXPECT_EQ(part.At(2, 2), kRed);
    EXPECT_EQ(part.At(2, 0), Pixel{});
}

TEST(Picture, ShrinksWithoutADarkFringe) {
    Picture picture(8, 4);
    picture.Set(0, 0, kRed);
    const Picture small = picture.Resized(2, 1);
    ASSERT_EQ(small.Width(), 2);
    // One red pixel among the 16 that shrink into this one: the clear ones may lower its alpha but
    // not darken its red.
    EXPECT_EQ(small.At(0, 0).r, 255);
    EXPECT_LT(small.At(0, 0).a, 128);
    EXPECT_EQ(small.At(1, 0).a, 0);
}

}  // namespace
}  // namespace snug
