/*
 * Checks digests, Base64 and gzip against known answers and round trips, and expects malformed or
 * oversized input to give no value at all.
 */
#include <gmock/gmock.h>

#include "platform/io/digest.h"
#include "platform/io/gzip.h"

namespace snug {
namespace {

using namespace std::string_literals;

TEST(Digests, MatchThePublishedVectors) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
}

TEST(Base64, ReadsWhatItWritesAndNothingMalformed) {
    // One, two and three bytes cover each length of padding. The s suffix keeps the zero bytes, at
    // which a plain literal would end.
    const std::pair<std::string, std::string> pairs[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\0\xFF\0\0"s, "AP8AAA=="}};
    for (const auto& [bytes, text] : pairs) {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
    }
    // Line breaks are skipped, even between groups and after the padding.
    EXPECT_EQ(FromBase64("Zm9v\r\nZg==\n"), "foof");
    for (const char* bad :
         {"Zg", "Zg=", "Z===", "Zg==Zg==", "Z=g=", "Zm9-", "Zm9\xFF", "{\"a\"}"}) {
        EXPECT_EQ(FromBase64(bad), std::nullopt) << bad;
    }
}

TEST(Gzip, ReadsOtherToolsAndRefusesDamageAndBombs) {
    EXPECT_EQ(Gunzip(*FromBase64("H4sIAAAAAAAAA8tIzcnJBwCGphA2BQAAAA==")), "hello");
    EXPECT_EQ(Gunzip(Gzip("")), "");

    const std::string large(1 << 20, 'a');
    std::string zipped = Gzip(large);
    // The limit is inclusive: 1048576 bytes pass a limit of 1048576 and fail one of 1048575.
    EXPECT_EQ(Gunzip(zipped, large.size()), large);
    EXPECT_FALSE(Gunzip(zipped, large.size() - 1));
    EXPECT_FALSE(Gunzip(zipped.substr(0, zipped.size() - 1)));
    EXPECT_FALSE(Gunzip("not gzip"));
    EXPECT_FALSE(Gunzip(""));
    zipped[zipped.size() / 2] ^= 1;
    EXPECT_FALSE(Gunzip(zipped));
}

}  // namespace
}  // namespace snug
