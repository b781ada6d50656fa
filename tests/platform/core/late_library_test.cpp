/*
 * Checks LateLibrary against zlib, which the test also calls directly, so that what is found by
 * name at run time can be compared with the function bound at link time. Calls are found singly
 * through Find or as a table that the macros declare.
 */
#include <zlib.h>

#include "platform/core/late_library.h"

namespace snug {
namespace {

using testing::AllOf;
using testing::HasSubstr;

#define SNUG_ZLIB_CALLS(X, P) X(P, Version) X(P, CompileFlags)
// The prefix goes before each listed name: Version is looked up as zlibVersion.
SNUG_LATE_CALLS(ZlibCalls, SNUG_ZLIB_CALLS, zlib);

TEST(LateLibraryTest, ItsFunctionsAreTheLibrarysOwn) {
    const LateLibrary library("libz.so.1");
    decltype(&zlibVersion) version = nullptr;
    library.Find(version, "zlibVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_STREQ(version(), zlibVersion());

    const ZlibCalls calls{library};
    EXPECT_STREQ(calls.Version(), zlibVersion());
    EXPECT_EQ(calls.CompileFlags(), zlibCompileFlags());
}

// A run without the library, or with one too old for a call, says which and goes on.
TEST(LateLibraryTest, WhatCannotBeHadThrowsNamingIt) {
    EXPECT_THAT([] { LateLibrary("libsnuggery-absent.so.7"); },
                testing::ThrowsMessage<std::runtime_error>(
                    HasSubstr("libsnuggery-absent.so.7 cannot be opened")));
    const LateLibrary library("libz.so.1");
    // The pointer gives Find its signature; the failure comes from the name alone, since the
    // library itself opens.
    decltype(&zlibVersion) missing = &zlibVersion;
    EXPECT_THAT([&] { library.Find(missing, "zlibNoSuchCall"); },
                testing::ThrowsMessage<std::runtime_error>(
                    AllOf(HasSubstr("libz.so.1"), HasSubstr("zlibNoSuchCall"))));
}

}  // namespace
}  // namespace snug
