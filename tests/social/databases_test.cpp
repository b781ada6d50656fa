/*
 * Checks that the local tree and document store keep their data across an engine restart, order
 * and bound queries, and refuse bad keys, using the path helpers of CloudTest and settling the
 * runtime before a result is read.
 */
#include "social/cloud_test.h"

namespace snug {
namespace {

class DatabasesTest : public CloudTest {
protected:
    std::string Keys(TreeQuery query) {
        std::string keys;
        query.path = At("list");
        Tree().Query(query, [&](const auto& read) {
            for (const auto& [key, child] : read.value) {
                keys += key + " ";
            }
        });
        runtime->Settle();
        return keys;
    }
};

TEST_F(DatabasesTest, TheTreeKeepsItsShapeAcrossARestart) {
    // The later write below a/b replaces the plain 5 with an object, and the empty list is not
    // kept. The ticks are beyond what a double holds exactly.
    Store("a", R"({"list":[1,{"x":"é"}],"empty":[],"ticks":638450000000000001,"b":5,"b-c":true})");
    Store("a/b/deeper", "0.5");
    // Shares only its first letter with "a", so it must outlive the removal of "a".
    Store("ab", "7");
    Documents().Set({"c", "d"}, Json::Object({{"kept", 1}, {"changed", 1}}));
    Documents().Update({"c", "d"}, Json::Object({{"changed", 2}}));
    StartEngine();

    EXPECT_EQ(Stored("a").Dump(),
              R"({"b":{"deeper":0.5},"b-c":true,"list":[1,{"x":"é"}],"ticks":638450000000000001})");
    Tree().Remove(At("a"));
    EXPECT_EQ(Stored("a"), Json());
    EXPECT_EQ(Stored("ab"), 7);
    const auto document = Result<ServiceResult<Document>>([](auto done) {
        Documents().Get({"c", "d"}, done);
    });
    EXPECT_EQ(document.value.fields.Dump(), R"({"kept":1,"changed":2})");
}

TEST_F(DatabasesTest, QueriesOrderBoundAndLimit) {
    Store("list", R"({"b":{"n":2},"10":{"n":"x"},"a":{"n":2},"9":{"n":10},"c":{"other":1}})");
    // Keys that are whole numbers come first, by value, so 9 precedes 10.
    EXPECT_EQ(Keys({}), "9 10 a b c ");
    EXPECT_EQ(Keys({.endAt = TreeQuery::AtKey("a"), .limitToLast = 2}), "10 a ");
    // A child without "n" sorts first, then numbers, then text; ties go by key.
    EXPECT_EQ(Keys({.orderByChild = "n"}), "c a b 9 10 ");
    EXPECT_EQ(Keys({.orderByChild = "n", .startAt = {{2, "b"}}, .limitToFirst = 2}), "b 9 ");
    EXPECT_EQ(Keys({.orderByChild = "n", .startAt = {{2}}, .endAt = {{2}}}), "a b ");
}

TEST_F(DatabasesTest, AnUpdateWithABadKeyChangesNothing) {
    for (const char* key : {"", "x/y", "..", "$x", "x\n"}) {
        const auto write = Result<ServiceResult<>>([&](auto done) {
            // The key is added as one step, so "x/y" stays a bad key, and it must also stop the
            // write to "good".
            Tree().Update({{At("good"), 1}, {At("users") / key / "coins", 1}}, done);
        });
        EXPECT_FALSE(write.IsSuccess()) << key;
        Tree().Set(At("users"), Json::Object({{key, 1}}));
    }
    EXPECT_EQ(Stored("good"), Json());
    EXPECT_EQ(Stored("users"), Json());
}

}  // namespace
}  // namespace snug
